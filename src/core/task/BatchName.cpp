// SPDX-License-Identifier: GPL-3.0-or-later
#include "task/BatchName.h"

#include "platform/FileServices.h"
#include "platform/OemCodePage.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <cctype>

namespace {

// Characters that a name in a Windows folder may not hold.
constexpr const char* WINDOWS_FORBIDDEN_CHARS = "\\/:*?\"<>|";

// CON, PRN, AUX, NUL, CONIN$, CONOUT$, and COM and LPT followed by a digit 1 to 9 or by one of
// the superscript digits that the Western code pages carry, name devices on Windows, also with
// an extension and with blanks before it.
bool IsDeviceName(const std::string& strName) {
    std::string strStem = strName.substr(0, strName.find('.'));
    while (!strStem.empty() && strStem.back() == ' ')
        strStem.pop_back();
    for (char& c : strStem)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* pszDevice : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (strStem == pszDevice)
            return true;
    if (strStem.compare(0, 3, "COM") != 0 && strStem.compare(0, 3, "LPT") != 0)
        return false;
    const std::string strNumber = strStem.substr(3);
    if (strNumber.size() == 1)
        return strNumber[0] >= '1' && strNumber[0] <= '9';
    // ¹ ² ³ in UTF-8.
    return strNumber == "\xC2\xB9" || strNumber == "\xC2\xB2" || strNumber == "\xC2\xB3";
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
    // The batch file's own name must fit into a folder here.
    if (BatchFileName(strName).size() > MAX_NAME_LENGTH)
        return false;
    return COemCodePage::FromEnvironment().Encode(strName).has_value();
}

std::string CBatchName::BatchFileName(const std::string& strSourceName) {
    return LoadText(IDS_BATCH_NAME_PREFIX) + strSourceName + LoadText(IDS_BATCH_NAME_SUFFIX);
}
