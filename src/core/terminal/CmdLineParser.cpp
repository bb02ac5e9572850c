// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/CmdLineParser.h"

#include "platform/FileServices.h"
#include "terminal/CmdLineInfo.h"
#include "terminal/CmdLineOptions.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <algorithm>

void CCmdLineParser::ParseParam(const char* pszParam, bool bFlag, bool /*bLast*/) {
    if (m_info.m_request != CmdLineRequest::Task)
        return;
    if (bFlag) {
        ParseLetters(pszParam, nullptr);
    } else {
        if (m_info.m_choices.m_fileNames.empty())
            m_info.m_choices.m_strFileName = pszParam;
        m_info.m_choices.m_fileNames.emplace_back(pszParam);
    }
}

bool CCmdLineParser::ParseSwitch(const char* pszSwitch, const char* pszNext, bool /*bLast*/) {
    return m_info.m_request == CmdLineRequest::Task && ParseLetters(pszSwitch, pszNext);
}

bool CCmdLineParser::ReadsAsSwitch(const char* pszSwitch) const {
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
bool CCmdLineParser::ParseLetters(const std::string& strSwitch, const char* pszNext) {
    const std::string strTyped = m_cSwitchPrefix + strSwitch;
    for (std::size_t i = 0; i < strSwitch.size() && m_info.m_request == CmdLineRequest::Task; ++i) {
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
            pOption->m_pfnApply(m_info, std::string());
            continue;
        }
        const bool bTakesNext = i + 1 == strSwitch.size();
        if (bTakesNext && !pszNext) {
            SetUsageError(IDS_USAGE_MISSING_VALUE, strTyped);
            return false;
        }
        const std::string strValue = bTakesNext ? std::string(pszNext) : strSwitch.substr(i + 1);
        if (const unsigned nError = pOption->m_pfnApply(m_info, strValue)) {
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

namespace {

// Standard input, or a pipe or a character device by name: bytes that arrive until their end.
bool IsStreamName(const std::string& strName) {
    CFileStatus status;
    return NamesStandardInput(strName) ||
           (PosixFileServices().GetStatus(strName, status) && status.m_bStream);
}

} // namespace

void CCmdLineParser::EndOfArguments() {
    if (m_info.m_request != CmdLineRequest::Task)
        return;
    CTaskChoices& choices = m_info.m_choices;
    const bool bJoin = choices.m_action == TaskAction::Join;
    // Nobody answers a window's questions or reads its progress from the terminal: these two
    // run the task there.
    m_info.m_bTerminalOnly = m_info.m_bAnswerYes || m_info.m_bQuiet;
    if (m_info.m_bTerminalOnly)
        m_info.m_bShowDialog = false;
    const std::vector<std::string>& names = choices.m_fileNames;
    const bool bStandardInput =
        std::find(names.begin(), names.end(), STANDARD_STREAM) != names.end();
    // "-" is standard input in other tools: a join taking it for a file of that name would look
    // for it in the working folder and refuse it for a reason that tells nothing.
    if (bJoin && bStandardInput)
        SetUsageError(IDS_USAGE_STANDARD_INPUT, std::string());
    if (!bJoin) {
        // A pipe by name is a stream in the terminal; the window refuses it as no file.
        choices.m_bStream = (bStandardInput || !m_info.m_bShowDialog) &&
                            std::any_of(names.begin(), names.end(), IsStreamName);
        CheckStream(bStandardInput);
    }
    if (choices.m_bToStandardOutput)
        CheckStandardOutput();
    // A stream is the terminal's, whatever the display and standard error are: the progress
    // window would have nobody to tell it to, or stand in a pipeline's way.
    if (choices.m_bStream || choices.m_bToStandardOutput)
        m_info.m_bTerminalOnly = true;
    // A divide names its parts after its file: a joined name would be ignored without a word.
    if (!bJoin && !choices.m_bStream && !choices.m_strJoinedName.empty())
        SetUsageError(IDS_USAGE_NAME_DIVIDE, std::string());
    // Without the window nobody can name the file later.
    if (!m_info.m_bShowDialog && names.empty())
        SetUsageError(bJoin ? IDS_USAGE_NO_PART : IDS_USAGE_NO_FILE, std::string());
}

// What a stream's divide cannot do, since its length is not known ahead and it has no name and
// no original of its own. Only the terminal reads one: the window's file fields take files.
void CCmdLineParser::CheckStream(bool bStandardInput) {
    const CTaskChoices& choices = m_info.m_choices;
    if (!choices.m_bStream)
        return;
    if (bStandardInput && m_info.m_bShowDialog)
        SetUsageError(IDS_USAGE_STREAM_TERMINAL, STANDARD_STREAM);
    else if (choices.m_fileNames.size() > 1)
        SetUsageError(IDS_USAGE_STREAM_ALONE, std::string());
    else if (choices.m_strJoinedName.empty())
        SetUsageError(IDS_USAGE_STREAM_NAME, std::string());
    else if (choices.m_bByPartCount)
        SetUsageError(IDS_USAGE_STREAM_PARTS, std::string());
    else if (choices.m_bDeleteOriginals)
        SetUsageError(IDS_USAGE_STREAM_DELETE, std::string());
}

// The joined bytes go onto standard output and nowhere else: no file to name or put in a
// folder, and the parts are all there is of the file afterwards.
void CCmdLineParser::CheckStandardOutput() {
    const CTaskChoices& choices = m_info.m_choices;
    if (choices.m_action != TaskAction::Join)
        SetUsageError(IDS_USAGE_STDOUT_JOIN, std::string());
    else if (m_info.m_bShowDialog)
        SetUsageError(IDS_USAGE_STREAM_TERMINAL, "--stdout");
    else if (choices.m_bDeleteOriginals)
        SetUsageError(IDS_USAGE_STDOUT_DELETE, std::string());
    else if (!choices.m_strJoinedName.empty() || !choices.m_strDestFolder.empty())
        SetUsageError(IDS_USAGE_STDOUT_FILE, std::string());
}

void CCmdLineParser::SetUsageError(unsigned nText, const std::string& strWhat,
                                   const std::string& strHint) {
    // The first error decides.
    if (m_info.m_request == CmdLineRequest::UsageError)
        return;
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
