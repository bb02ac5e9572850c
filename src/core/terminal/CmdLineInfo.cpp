#include "terminal/CmdLineInfo.h"

#include "platform/FileServices.h"
#include "terminal/CmdLineOptions.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <algorithm>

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

namespace {

// Standard input, or a pipe or a character device by name: bytes that arrive until their end.
bool IsStreamName(const std::string& strName) {
    CFileStatus status;
    return NamesStandardInput(strName) ||
           (PosixFileServices().GetStatus(strName, status) && status.m_bStream);
}

} // namespace

void CCmdLineInfo::EndOfArguments() {
    if (m_nRequest != RequestTask)
        return;
    // Nobody answers a window's questions or reads its progress from the terminal: these two
    // run the task there.
    m_bTerminalOnly = m_bAnswerYes || m_bQuiet;
    if (m_bTerminalOnly)
        m_bShowDialog = false;
    const bool bStandardInput =
        std::find(m_fileNames.begin(), m_fileNames.end(), STANDARD_STREAM) != m_fileNames.end();
    // "-" is standard input in other tools: a join taking it for a file of that name would look
    // for it in the working folder and refuse it for a reason that tells nothing.
    if (m_nAction == TaskJoin && bStandardInput)
        SetUsageError(IDS_USAGE_STANDARD_INPUT, std::string());
    if (m_nAction != TaskJoin) {
        // A pipe by name is a stream in the terminal; the window refuses it as no file.
        m_bStream = (bStandardInput || !m_bShowDialog) &&
                    std::any_of(m_fileNames.begin(), m_fileNames.end(), IsStreamName);
        CheckStream(bStandardInput);
    }
    if (m_bToStandardOutput)
        CheckStandardOutput();
    // A stream is the terminal's, whatever the display and standard error are: the progress
    // window would have nobody to tell it to, or stand in a pipeline's way.
    if (m_bStream || m_bToStandardOutput)
        m_bTerminalOnly = true;
    // A divide names its parts after its file: a joined name would be ignored without a word.
    if (m_nAction != TaskJoin && !m_bStream && !m_strJoinedName.empty())
        SetUsageError(IDS_USAGE_NAME_DIVIDE, std::string());
    // Without the window nobody can name the file later.
    if (!m_bShowDialog && m_fileNames.empty())
        SetUsageError(m_nAction == TaskJoin ? IDS_USAGE_NO_PART : IDS_USAGE_NO_FILE, std::string());
}

// What a stream's divide cannot do, since its length is not known ahead and it has no name and
// no original of its own. Only the terminal reads one: the window's file fields take files.
void CCmdLineInfo::CheckStream(bool bStandardInput) {
    if (!m_bStream)
        return;
    if (bStandardInput && m_bShowDialog)
        SetUsageError(IDS_USAGE_STREAM_TERMINAL, STANDARD_STREAM);
    else if (m_fileNames.size() > 1)
        SetUsageError(IDS_USAGE_STREAM_ALONE, std::string());
    else if (m_strJoinedName.empty())
        SetUsageError(IDS_USAGE_STREAM_NAME, std::string());
    else if (m_bByPartCount)
        SetUsageError(IDS_USAGE_STREAM_PARTS, std::string());
    else if (m_bDeleteOriginals)
        SetUsageError(IDS_USAGE_STREAM_DELETE, std::string());
}

// The joined bytes go onto standard output and nowhere else: no file to name or put in a
// folder, and the parts are all there is of the file afterwards.
void CCmdLineInfo::CheckStandardOutput() {
    if (m_nAction != TaskJoin)
        SetUsageError(IDS_USAGE_STDOUT_JOIN, std::string());
    else if (m_bShowDialog)
        SetUsageError(IDS_USAGE_STREAM_TERMINAL, "--stdout");
    else if (m_bDeleteOriginals)
        SetUsageError(IDS_USAGE_STDOUT_DELETE, std::string());
    else if (!m_strJoinedName.empty() || !m_strDestFolder.empty())
        SetUsageError(IDS_USAGE_STDOUT_FILE, std::string());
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
