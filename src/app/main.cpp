/*
 * Builds the task set from the command line and returns what RunInTerminal gives as exit status.
 */
#include "app/CmdLineInfo.h"
#include "app/TerminalFront.h"
#include "task/TaskSet.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    CCmdLineInfo cmdInfo;
    ParseCommandLine(cmdInfo, argc, argv);
    CTaskSet taskSet(cmdInfo);
    return RunInTerminal(taskSet, stderr, stdin, ::isatty(STDERR_FILENO) != 0);
}
