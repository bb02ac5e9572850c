#pragma once

#include "platform/CommandLineInfo.h"
#include "task/TaskChoices.h"

#include <cstdint>
#include <string>

// What a command line asks for besides a task. The first of help, version or a usage error
// decides; the arguments after it are not looked at.
using CmdLineRequest = std::int32_t;
constexpr CmdLineRequest RequestTask = 0;
constexpr CmdLineRequest RequestHelp = 1;
constexpr CmdLineRequest RequestVersion = 2;
constexpr CmdLineRequest RequestUsageError = 3;

// The command line as start-up reads it: the switches /c /d /j /sBYTES (also with '-', clustered:
// -cj, and with the size in the next argument: -s 1000) and the long options of the option table
// (terminal/CmdLineOptions.h). It
// fills in the task set's starting choices, and keeps beside them what only start-up and the
// terminal run look at.
class CCmdLineInfo : public CCommandLineInfo, public CTaskChoices {
public:
    void ParseParam(const char* pszParam, bool bFlag, bool bLast) override;
    bool ParseSwitch(const char* pszSwitch, const char* pszNext, bool bLast) override;
    // Letters of the program's switches, clustered, the last one possibly the part size's with
    // digits after it (/cj, /s1000, /cs); or one character, which is refused as a switch rather
    // than looked for as a file (/x). Anything else after a '/' is a path: /nonexist, /data.
    bool ReadsAsSwitch(const char* pszSwitch) const override;
    bool ParseLongOption(const std::string& strName, const char* pszValue,
                         const char* pszNext) override;
    // After the last argument: the choices that only their whole decides (--name with a
    // divide, --yes or --quiet without -c, a task to run at once without its file).
    void EndOfArguments();

    bool m_bShowDialog = true;
    // Choices of the terminal run only.
    bool m_bAnswerYes = false;
    bool m_bQuiet = false;
    // --yes or --quiet: nobody answers a window's questions or reads its progress, so the task
    // runs in the terminal, without the main dialog and whatever the screen; so does a stream.
    bool m_bTerminalOnly = false;

    CmdLineRequest m_nRequest = RequestTask;
    // With RequestUsageError: what was wrong, without the program's name.
    std::string m_strUsageError;

private:
    // Answers whether the value of the switch's last letter was pszNext.
    bool ParseLetters(const std::string& strSwitch, const char* pszNext);
    void CheckStream(bool bStandardInput);
    void CheckStandardOutput();
    // strHint, when given, is the option to use instead ("--bytes=10M").
    void SetUsageError(unsigned nText, const std::string& strWhat,
                       const std::string& strHint = std::string());
};

// Parses the arguments into info and ends with its EndOfArguments.
void ReadCommandLine(CCmdLineInfo& info, int argc, const char* const* argv);
