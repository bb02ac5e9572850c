#include "task/BatchName.h"

#include "platform/OemCodePage.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <cctype>

namespace {

// Characters that a name in a Windows folder may not hold.
constexpr const char* WINDOWS_FORBIDDEN_CHARS = "\\/:*?\"<>|";

// CON, PRN, AUX, NUL, COM1-COM9 and LPT1-LPT9 name devices on Windows, also with an extension
// and with blanks before it.
bool IsDeviceName(const std::string& strName) {
    std::string strStem = strName.substr(0, strName.find('.'));
    while (!strStem.empty() && strStem.back() == ' ')
        strStem.pop_back();
    for (char& c : strStem)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (strStem == "CON" || strStem == "PRN" || strStem == "AUX" || strStem == "NUL")
        return true;
    return strStem.size() == 4 &&
           (strStem.compare(0, 3, "COM") == 0 || strStem.compare(0, 3, "LPT") == 0) &&
           strStem[3] >= '1' && strStem[3] <= '9';
}

} // namespace

bool CBatchName::CanCarryName(const std::string& strName) {
    if (strName.empty() || strName.find_first_of(WINDOWS_FORBIDDEN_CHARS) != std::string::npos)
        return false;
    for (const char c : strName) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            return false;
    }
    if (strName.back() == '.' || strName.back() == ' ' || IsDeviceName(strName))
        return false;
    if (BatchFileName(strName).size() > MAX_NAME_BYTES)
        return false;
    return COemCodePage::FromEnvironment().Encode(strName).has_value();
}

std::string CBatchName::BatchFileName(const std::string& strSourceName) {
    return LoadText(IDS_BATCH_NAME_PREFIX) + strSourceName + LoadText(IDS_BATCH_NAME_SUFFIX);
}
