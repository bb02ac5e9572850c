// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

struct CProgramRun {
    int m_nStatus; // the exit status, -1 when the program did not exit by itself
    std::string m_strErr;
    std::string m_strOut;
    int m_nSignal = 0; // the signal that ended the program, 0 when it exited
};

// Runs a program with the given arguments, standard input from strInput and standard output
// and error caught. fnEnvironment changes the child's environment before the program starts;
// the default takes the display away, as for a script or a terminal without X.
CProgramRun RunProgram(const std::string& strProgram, const std::vector<std::string>& args,
                       const std::string& strInput = "",
                       const std::function<void()>& fnEnvironment = {});

// Runs strCommand with /bin/sh, args as $1, $2, ..., in the test's own environment.
CProgramRun RunShell(const std::string& strCommand, const std::vector<std::string>& args = {});
