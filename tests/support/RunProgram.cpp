// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RunProgram.h"

#include "support/ProgramChild.h"

#include <sys/wait.h>

// Runs a child to its end, feeding its input first, and turns the wait status into an exit status
// or a signal number.
CProgramRun RunProgram(const std::string& strProgram, const std::vector<std::string>& args,
                       const std::string& strInput, const std::function<void()>& fnEnvironment) {
    CProgramChild child(strProgram, args, fnEnvironment);
    child.WriteIn(strInput);
    const int nStatus = child.Wait();
    return {WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1, child.Err(), child.Out(),
            WIFSIGNALED(nStatus) ? WTERMSIG(nStatus) : 0};
}

CProgramRun RunShell(const std::string& strCommand, const std::vector<std::string>& args) {
    // The "sh" fills $0, so args starts at $1.
    std::vector<std::string> all{"-c", strCommand, "sh"};
    all.insert(all.end(), args.begin(), args.end());
    // An empty function, not none, keeps the default from removing the display.
    return RunProgram("/bin/sh", all, "", [] {});
}
