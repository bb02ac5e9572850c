// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "task/TaskChoices.h"

#include <string>

// What a command line asks for besides a task. The first of help, version or a usage error
// decides; the arguments after it are not looked at.
enum class CmdLineRequest { Task, Help, Version, UsageError };

// What a command line holds, as the parser (terminal/CmdLineParser.h) fills it in: the task
// set's starting choices, and beside them what only start-up and the terminal run look at.
struct CCmdLineInfo {
    CTaskChoices m_choices;
    bool m_bShowDialog = true;
    // Choices of the terminal run only.
    bool m_bAnswerYes = false;
    bool m_bQuiet = false;
    // --yes or --quiet: nobody answers a window's questions or reads its progress, so the task
    // runs in the terminal, without the main dialog and whatever the screen; so does a stream.
    bool m_bTerminalOnly = false;

    CmdLineRequest m_request = CmdLineRequest::Task;
    // With CmdLineRequest::UsageError: what was wrong, without the program's name.
    std::string m_strUsageError;
};
