#include "terminal/CmdLineInfo.h"

#include <cstring>

void CCmdLineInfo::ParseParam(const char* pszParam, bool bFlag, bool bLast) {
    if (bFlag) {
        if (std::strlen(pszParam) == 1) {
            switch (pszParam[0]) {
            case 'c':
                m_bShowDialog = false;
                break;
            case 'd':
                m_nAction = TaskDivide;
                break;
            case 'j':
                m_nAction = TaskJoin;
                break;
            default:
                break;
            }
        }
        if (pszParam[0] == 's' && pszParam[1] != '\0' &&
            std::strspn(pszParam + 1, "0123456789") == std::strlen(pszParam + 1)) {
            // A value past 32 bits stands for the largest part size rather than wrapping round.
            std::uint64_t nSize = 0;
            for (const char* p = pszParam + 1; *p && nSize <= UINT32_MAX; ++p)
                nSize = nSize * 10u + static_cast<std::uint64_t>(*p - '0');
            m_nPartSize = nSize > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(nSize);
        }
    }
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}
