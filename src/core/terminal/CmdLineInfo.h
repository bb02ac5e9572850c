#pragma once

#include "platform/CommandLineInfo.h"
#include "task/TaskChoices.h"

#include <cstdint>
#include <string>

// What a command line asks for besides a task. The first of help, version or a usage error
// decides; the arguments after it are not looked at.
enum class CmdLineRequest { Task, Help, Version, UsageError };

// The command line as start-up reads it: the switches /c /d /j /sBYTES (also with '-', and
// clustered: -cj) and the long options of the option table (terminal/CmdLineOptions.h). It
// fills in the task set's starting choices, and keeps beside them what only start-up and the
// terminal run look at.
class CCmdLineInfo : public CCommandLineInfo, public CTaskChoices {
public:
    void ParseParam(const char* pszParam, bool bFlag, bool bLast) override;
    bool ParseLongOption(const std::string& strName, const char* pszValue,
                         const char* pszNext) override;
    // After the last argument: the choices that only their whole decides (--name with a
    // divide, --yes or --quiet without -c).
    void EndOfArguments();

    bool m_bShowDialog = true;
    // Choices of the terminal run only.
    bool m_bAnswerYes = false;
    bool m_bQuiet = false;
    // --yes or --quiet: nobody answers a window's questions or reads its progress, so the task
    // runs in the terminal, without the main dialog and whatever the screen.
    bool m_bTerminalOnly = false;

    CmdLineRequest m_request = CmdLineRequest::Task;
    // With CmdLineRequest::UsageError: what was wrong, without the program's name.
    std::string m_strUsageError;

private:
    void ParseSwitch(const std::string& strSwitch);
    // strHint, when given, is the option to use instead ("--bytes=10M").
    void SetUsageError(unsigned nText, const std::string& strWhat,
                       const std::string& strHint = std::string());
};

// Parses the arguments into info and ends with its EndOfArguments.
void ReadCommandLine(CCmdLineInfo& info, int argc, const char* const* argv);
