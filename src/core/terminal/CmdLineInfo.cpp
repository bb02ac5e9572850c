#include "terminal/CmdLineInfo.h"

#include "terminal/CmdLineOptions.h"
#include "text/Resource.h"
#include "text/StringTable.h"

void CCmdLineInfo::ParseParam(const char* pszParam, bool bFlag, bool /*bLast*/) {
    if (m_nRequest != RequestTask)
        return;
    if (bFlag) {
        // Letters are compared exactly; a switch that matches no option is ignored.
        const bool bOneLetter = pszParam[0] != '\0' && pszParam[1] == '\0';
        for (const CCmdLineOption& option : CmdLineOptions()) {
            if (option.m_cLetter == 0 || pszParam[0] == '\0')
                continue;
            if (option.m_pszValue && pszParam[0] == option.m_cLetter)
                option.m_pfnApply(*this, pszParam + 1);
            else if (!option.m_pszValue && bOneLetter &&
                     (pszParam[0] == option.m_cLetter || pszParam[0] == option.m_cAlias))
                option.m_pfnApply(*this, std::string());
        }
    } else {
        if (m_fileNames.empty())
            m_strFileName = pszParam;
        m_fileNames.emplace_back(pszParam);
    }
}

bool CCmdLineInfo::ParseLongOption(const std::string& strName, const char* pszValue,
                                   const char* pszNext) {
    if (m_nRequest != RequestTask)
        return false;
    const std::string strOption = "--" + strName;
    for (const CCmdLineOption& option : CmdLineOptions()) {
        if (!option.m_pszLong || strName != option.m_pszLong || !option.m_pfnApply)
            continue;
        if (!option.m_pszValue) {
            if (pszValue)
                SetUsageError(IDS_USAGE_UNWANTED_VALUE, strOption);
            else
                option.m_pfnApply(*this, std::string());
            return false;
        }
        const bool bTakesNext = pszValue == nullptr && pszNext != nullptr;
        const char* pszGiven = pszValue ? pszValue : pszNext;
        // An empty value names no folder, no file and no number.
        if (!pszGiven || *pszGiven == '\0') {
            SetUsageError(IDS_USAGE_MISSING_VALUE, strOption);
            return bTakesNext;
        }
        if (const unsigned nError = option.m_pfnApply(*this, pszGiven))
            SetUsageError(nError, pszGiven);
        return bTakesNext;
    }
    SetUsageError(IDS_USAGE_UNKNOWN_OPTION, strOption);
    return false;
}

void CCmdLineInfo::SetUsageError(unsigned nText, const std::string& strWhat) {
    m_nRequest = RequestUsageError;
    m_strUsageError = FormatText(nText, strWhat);
}
