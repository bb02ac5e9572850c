#include "platform/CommandLineInfo.h"

#include <cstring>
#include <sys/stat.h>

void CCommandLineInfo::ParseParam(const char* pszParam, bool bFlag, bool /*bLast*/) {
    // The first plain argument is the file name, even an empty one.
    if (!bFlag && !m_bHasFileName) {
        m_strFileName = pszParam;
        m_bHasFileName = true;
    }
}

namespace {

bool IsSwitch(const char* pszArg) {
    if (pszArg[0] == '-')
        return true;
    if (pszArg[0] != '/')
        return false;
    if (std::strchr(pszArg + 1, '/') != nullptr)
        return false;
    struct stat st {};
    return ::lstat(pszArg, &st) != 0;
}

} // namespace

void ParseCommandLine(CCommandLineInfo& info, int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const char* pszArg = argv[i];
        const bool bFlag = IsSwitch(pszArg);
        info.ParseParam(bFlag ? pszArg + 1 : pszArg, bFlag, i == argc - 1);
    }
}
