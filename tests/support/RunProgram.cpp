#include "support/RunProgram.h"

#include "support/TempDir.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

CProgramRun RunProgram(const std::string& strProgram, const std::vector<std::string>& args,
                       const std::string& strInput, const std::function<void()>& fnEnvironment) {
    const CTempDir io;
    const std::string strIn = io.Write("stdin", strInput);
    const std::string strErr = io / "stderr";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fdIn = ::open(strIn.c_str(), O_RDONLY);
        const int fdErr = ::open(strErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fdIn, STDIN_FILENO);
        ::dup2(fdErr, STDERR_FILENO);
        if (fnEnvironment) {
            fnEnvironment();
        } else {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
        }
        std::vector<char*> argv{const_cast<char*>(strProgram.c_str())};
        for (const auto& strArg : args)
            argv.push_back(const_cast<char*>(strArg.c_str()));
        argv.push_back(nullptr);
        ::execv(strProgram.c_str(), argv.data());
        ::_exit(127);
    }
    int nStatus = 0;
    ::waitpid(pid, &nStatus, 0);
    return {WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1, CTempDir::Read(strErr)};
}

CProgramRun RunShell(const std::string& strCommand, const std::vector<std::string>& args) {
    std::vector<std::string> all{"-c", strCommand, "sh"};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram("/bin/sh", all, "", [] {});
}
