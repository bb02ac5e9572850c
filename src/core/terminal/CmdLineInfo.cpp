#include "terminal/CmdLineInfo.h"

#include "terminal/CmdLineOptions.h"
#include "text/Resource.h"
#include "text/StringTable.h"

void CCmdLineInfo::ParseParam(const char* pszParam, bool bFlag, bool /*bLast*/) {
    if (m_nRequest != RequestTask)
        return;
    if (bFlag) {
        ParseLetters(pszParam, nullptr);
    } else {
        if (m_fileNames.empty())
            m_strFileName = pszParam;
        m_fileNames.emplace_back(pszParam);
    }
}

bool CCmdLineInfo::ParseSwitch(const char* pszSwitch, const char* pszNext, bool /*bLast*/) {
    return m_nRequest == RequestTask && ParseLetters(pszSwitch, pszNext);
}

bool CCmdLineInfo::ReadsAsSwitch(const char* pszSwitch) const {
    const std::string strSwitch(pszSwitch);
    if (strSwitch.size() <= 1)
        return true;
    for (std::size_t i = 0; i < strSwitch.size(); ++i) {
        const CCmdLineOption* pOption = OptionOfLetter(strSwitch[i]);
        if (!pOption)
            return false;
        if (pOption->m_pszValue)
            return i + 1 == strSwitch.size() ||
                   (strSwitch[i + 1] >= '0' && strSwitch[i + 1] <= '9');
    }
    return true;
}

// Letters cluster as in other tools (-cj is -c -j); the letter of a value takes the rest of the
// switch as its value (-s1000, -cs1000), or the next argument when nothing follows it (-s 1000),
// as getopt does. A letter that is none of the program's is a usage error, with the long option
// to use where the letter is split's.
bool CCmdLineInfo::ParseLetters(const std::string& strSwitch, const char* pszNext) {
    const std::string strTyped = m_cSwitchPrefix + strSwitch;
    for (std::size_t i = 0; i < strSwitch.size() && m_nRequest == RequestTask; ++i) {
        const char cLetter = strSwitch[i];
        const CCmdLineOption* pOption = OptionOfLetter(cLetter);
        if (!pOption) {
            const std::string strRest = strSwitch.substr(i + 1);
            std::string strHint;
            if (const char* pszLong = LongFormOfSplitLetter(cLetter))
                strHint = std::string("--") + pszLong + (strRest.empty() ? "" : "=" + strRest);
            SetUsageError(IDS_USAGE_INVALID_SWITCH, std::string(1, m_cSwitchPrefix) + cLetter,
                          strHint);
            return false;
        }
        if (!pOption->m_pszValue) {
            pOption->m_pfnApply(*this, std::string());
            continue;
        }
        const bool bTakesNext = i + 1 == strSwitch.size();
        if (bTakesNext && !pszNext) {
            SetUsageError(IDS_USAGE_MISSING_VALUE, strTyped);
            return false;
        }
        const std::string strValue = bTakesNext ? std::string(pszNext) : strSwitch.substr(i + 1);
        if (const unsigned nError = pOption->m_pfnApply(*this, strValue)) {
            // Digits with a suffix are what --bytes takes.
            std::uint32_t nSize = 0;
            const bool bDigitsOnly = strValue.find_first_not_of("0123456789") == std::string::npos;
            SetUsageError(nError, bTakesNext ? strTyped + " " + strValue : strTyped,
                          !bDigitsOnly && ParsePartSize(strValue, nSize) ? "--bytes=" + strValue
                          : bDigitsOnly                                  ? std::string()
                                                                         : "--bytes");
        }
        return bTakesNext;
    }
    return false;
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

void CCmdLineInfo::EndOfArguments() {
    if (m_nRequest != RequestTask)
        return;
    // A divide names its parts after its file: a joined name would be ignored without a word.
    if (m_nAction != TaskJoin && !m_strJoinedName.empty())
        SetUsageError(IDS_USAGE_NAME_DIVIDE, std::string());
    // Nobody answers a window's questions or reads its progress from the terminal: these two
    // run the task there.
    m_bTerminalOnly = m_bAnswerYes || m_bQuiet;
    if (m_bTerminalOnly)
        m_bShowDialog = false;
    // "-" is standard input in other tools: taken for a file of that name, it would be looked
    // for in the working folder and refused for a reason that tells nothing.
    for (const std::string& strName : m_fileNames)
        if (strName == "-")
            SetUsageError(IDS_USAGE_STANDARD_INPUT, std::string());
    // Without the window nobody can name the file later.
    if (!m_bShowDialog && m_fileNames.empty())
        SetUsageError(m_nAction == TaskJoin ? IDS_USAGE_NO_PART : IDS_USAGE_NO_FILE, std::string());
}

void CCmdLineInfo::SetUsageError(unsigned nText, const std::string& strWhat,
                                 const std::string& strHint) {
    if (m_nRequest == RequestUsageError)
        return;
    m_nRequest = RequestUsageError;
    m_strUsageError = FormatText(nText, strWhat);
    if (!strHint.empty())
        m_strUsageError += FormatText(IDS_USAGE_HINT, strHint);
}

void ReadCommandLine(CCmdLineInfo& info, int argc, const char* const* argv) {
    ParseCommandLine(info, argc, argv);
    info.EndOfArguments();
}
