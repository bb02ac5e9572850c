#include "terminal/CmdLineParser.h"

#include "terminal/CmdLineInfo.h"
#include "terminal/CmdLineOptions.h"
#include "text/Resource.h"
#include "text/StringTable.h"

void CCmdLineParser::ParseParam(const char* pszParam, bool bFlag, bool /*bLast*/) {
    if (m_info.m_request != CmdLineRequest::Task)
        return;
    if (bFlag) {
        ParseSwitch(pszParam);
    } else {
        if (m_info.m_choices.m_fileNames.empty())
            m_info.m_choices.m_strFileName = pszParam;
        m_info.m_choices.m_fileNames.emplace_back(pszParam);
    }
}

// Letters cluster as in other tools (-cj is -c -j); the letter of a value takes the rest of the
// switch as its value (-s1000, -cs1000). A letter that is none of the program's is a usage
// error, with the long option to use where the letter is split's.
void CCmdLineParser::ParseSwitch(const std::string& strSwitch) {
    const std::string strTyped = m_cSwitchPrefix + strSwitch;
    for (std::size_t i = 0; i < strSwitch.size() && m_info.m_request == CmdLineRequest::Task; ++i) {
        const char cLetter = strSwitch[i];
        const CCmdLineOption* pOption = nullptr;
        for (const CCmdLineOption& option : CmdLineOptions())
            if (cLetter != 0 && (option.m_cLetter == cLetter || option.m_cAlias == cLetter))
                pOption = &option;
        if (!pOption) {
            const std::string strRest = strSwitch.substr(i + 1);
            std::string strHint;
            if (const char* pszLong = LongFormOfSplitLetter(cLetter))
                strHint = std::string("--") + pszLong + (strRest.empty() ? "" : "=" + strRest);
            SetUsageError(IDS_USAGE_INVALID_SWITCH, std::string(1, m_cSwitchPrefix) + cLetter,
                          strHint);
            return;
        }
        if (!pOption->m_pszValue) {
            pOption->m_pfnApply(m_info, std::string());
            continue;
        }
        const std::string strValue = strSwitch.substr(i + 1);
        if (const unsigned nError = pOption->m_pfnApply(m_info, strValue)) {
            // Digits with a suffix are what --bytes takes.
            std::uint32_t nSize = 0;
            const bool bDigitsOnly = strValue.find_first_not_of("0123456789") == std::string::npos;
            SetUsageError(nError, strTyped,
                          !bDigitsOnly && ParsePartSize(strValue, nSize) ? "--bytes=" + strValue
                          : bDigitsOnly                                  ? std::string()
                                                                         : "--bytes");
        }
        return;
    }
}

bool CCmdLineParser::ParseLongOption(const std::string& strName, const char* pszValue,
                                     const char* pszNext) {
    if (m_info.m_request != CmdLineRequest::Task)
        return false;
    const std::string strOption = "--" + strName;
    for (const CCmdLineOption& option : CmdLineOptions()) {
        if (!option.m_pszLong || strName != option.m_pszLong || !option.m_pfnApply)
            continue;
        if (!option.m_pszValue) {
            if (pszValue)
                SetUsageError(IDS_USAGE_UNWANTED_VALUE, strOption);
            else
                option.m_pfnApply(m_info, std::string());
            return false;
        }
        const bool bTakesNext = pszValue == nullptr && pszNext != nullptr;
        const char* pszGiven = pszValue ? pszValue : pszNext;
        // An empty value names no folder, no file and no number.
        if (!pszGiven || *pszGiven == '\0') {
            SetUsageError(IDS_USAGE_MISSING_VALUE, strOption);
            return bTakesNext;
        }
        if (const unsigned nError = option.m_pfnApply(m_info, pszGiven))
            SetUsageError(nError, pszGiven);
        return bTakesNext;
    }
    SetUsageError(IDS_USAGE_UNKNOWN_OPTION, strOption);
    return false;
}

void CCmdLineParser::EndOfArguments() {
    if (m_info.m_request != CmdLineRequest::Task)
        return;
    // A divide names its parts after its file: a joined name would be ignored without a word.
    if (m_info.m_choices.m_action != TaskAction::Join && !m_info.m_choices.m_strJoinedName.empty())
        SetUsageError(IDS_USAGE_NAME_DIVIDE, std::string());
    // Nobody answers a window's questions or reads its progress from the terminal: these two
    // run the task there.
    m_info.m_bTerminalOnly = m_info.m_bAnswerYes || m_info.m_bQuiet;
    if (m_info.m_bTerminalOnly)
        m_info.m_bShowDialog = false;
}

void CCmdLineParser::SetUsageError(unsigned nText, const std::string& strWhat,
                                   const std::string& strHint) {
    m_info.m_request = CmdLineRequest::UsageError;
    m_info.m_strUsageError = FormatText(nText, strWhat);
    if (!strHint.empty())
        m_info.m_strUsageError += FormatText(IDS_USAGE_HINT, strHint);
}

void ReadCommandLine(CCmdLineInfo& info, int argc, const char* const* argv) {
    CCmdLineParser parser(info);
    ParseCommandLine(parser, argc, argv);
    parser.EndOfArguments();
}
