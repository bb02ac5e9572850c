// The divide or join of the terminal with "delete originals" on or off, for the benchmark: the
// command line has no switch for it. Usage: quarvel_bench_delete 0|1 QUARVEL-ARGUMENTS...
#include "task/TaskSet.h"
#include "terminal/CmdLineInfo.h"
#include "terminal/TerminalFront.h"

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    const bool bDelete = std::strcmp(argv[1], "1") == 0;
    std::vector<char*> args{argv[0]};
    args.insert(args.end(), argv + 2, argv + argc);
    CCmdLineInfo cmdInfo;
    ParseCommandLine(cmdInfo, static_cast<int>(args.size()), args.data());
    CTaskSet taskSet(cmdInfo);
    taskSet.GetDivideOpt()->m_bDeleteOriginals = bDelete;
    taskSet.GetJoinOpt()->m_bDeleteOriginals = bDelete;
    return RunInTerminal(taskSet, stderr, nullptr, false);
}
