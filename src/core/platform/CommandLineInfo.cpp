// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandLineInfo.h"

#include <cstring>
#include <sys/stat.h>

namespace {

bool IsSwitch(const CCommandLineInfo& info, const char* pszArg) {
    if (pszArg[0] == '-')
        return pszArg[1] != '\0';
    if (pszArg[0] != '/')
        return false;
    // The search starts after the first character: /usr/lib holds another slash and is a path,
    // while /s goes on to the next test.
    if (std::strchr(pszArg + 1, '/') != nullptr)
        return false;
    struct stat st {};
    // With lstat a link that leads nowhere still counts as an existing name, which keeps the
    // argument a path.
    return ::lstat(pszArg, &st) != 0 && info.ReadsAsSwitch(pszArg + 1);
}

} // namespace

void ParseCommandLine(CCommandLineInfo& info, int argc, const char* const* argv) {
    bool bOptionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* pszArg = argv[i];
        // Tested before IsSwitch, which would take "--name" for a switch as well.
        if (!bOptionsEnded && pszArg[0] == '-' && pszArg[1] == '-') {
            if (pszArg[2] == '\0') {
                bOptionsEnded = true;
                continue;
            }
            // Splits at the first '=': --name=a=b gives "a=b", and --name= gives an empty value,
            // not null.
            const char* pszEquals = std::strchr(pszArg + 2, '=');
            const std::string strName =
                pszEquals ? std::string(pszArg + 2, pszEquals) : std::string(pszArg + 2);
            if (info.ParseLongOption(strName, pszEquals ? pszEquals + 1 : nullptr,
                                     i + 1 < argc ? argv[i + 1] : nullptr))
                ++i;
            continue;
        }
        if (bOptionsEnded || !IsSwitch(info, pszArg)) {
            info.ParseParam(pszArg, false, i == argc - 1);
            continue;
        }
        info.m_cSwitchPrefix = pszArg[0];
        // When -s takes 1000 as its value, i moves past it, so 1000 is not parsed again as a plain
        // argument.
        if (info.ParseSwitch(pszArg + 1, i + 1 < argc ? argv[i + 1] : nullptr, i == argc - 1))
            ++i;
    }
}
