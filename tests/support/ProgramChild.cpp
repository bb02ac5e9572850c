// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ProgramChild.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Forks and runs a program with its three standard streams on pipes, collecting what it prints in
// m_strOut and m_strErr. WaitForErr and Wait both take in output through ReadOutputs, which serves
// the two pipes together so that neither fills up while the other is awaited. A descriptor or
// process number of -1 means closed or already waited for, and the methods check for it.
CProgramChild::CProgramChild(const std::string& strProgram, const std::vector<std::string>& args,
                             const std::function<void()>& fnEnvironment) {
    // A child that ends before it read its input must not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    // dup2 clears the close-on-exec flag on its copies, so the program keeps only those. An
    // inherited write end of its own input would keep it from ever seeing the end.
    int fdIn[2], fdOut[2], fdErr[2];
    if (::pipe2(fdIn, O_CLOEXEC) != 0 || ::pipe2(fdOut, O_CLOEXEC) != 0 ||
        ::pipe2(fdErr, O_CLOEXEC) != 0)
        std::abort();
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(fdIn[0], STDIN_FILENO);
        ::dup2(fdOut[1], STDOUT_FILENO);
        ::dup2(fdErr[1], STDERR_FILENO);
        // The program gets the signals' usual effects, whatever the test runner set.
        std::signal(SIGPIPE, SIG_DFL);
        // Ignored signals stay ignored across execv, so they are reset here.
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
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
    ::close(fdIn[0]);
    ::close(fdOut[1]);
    ::close(fdErr[1]);
    m_fdIn = fdIn[1];
    m_fdOut = fdOut[0];
    m_fdErr = fdErr[0];
}

// Wait sets m_pid to -1, so a child already waited for is not signalled again under a number that
// may have been reused.
CProgramChild::~CProgramChild() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        Wait();
    }
}

void CProgramChild::WriteIn(const std::string& strText) {
    std::size_t nDone = 0;
    while (m_fdIn >= 0 && nDone < strText.size()) {
        const ssize_t n = ::write(m_fdIn, strText.data() + nDone, strText.size() - nDone);
        if (n < 0 && errno == EINTR)
            continue;
        // A program that has closed its input gives EPIPE here, and the rest of the text is
        // dropped.
        if (n <= 0)
            return;
        nDone += static_cast<std::size_t>(n);
    }
}

void CProgramChild::CloseIn() {
    if (m_fdIn >= 0)
        ::close(m_fdIn);
    m_fdIn = -1;
}

// Needs at least one open output: poll skips negative descriptors and would wait forever on two of
// them.
void CProgramChild::ReadOutputs() {
    pollfd fds[2] = {{m_fdOut, POLLIN, 0}, {m_fdErr, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0)
        return;
    std::string* targets[2] = {&m_strOut, &m_strErr};
    int* fdsOwned[2] = {&m_fdOut, &m_fdErr};
    for (int i = 0; i < 2; ++i) {
        // A hang-up also sets revents; read then returns 0 and the pipe is closed.
        if (fds[i].fd < 0 || fds[i].revents == 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
        if (n > 0) {
            targets[i]->append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            ::close(*fdsOwned[i]);
            *fdsOwned[i] = -1;
        }
    }
}

// Searches everything read so far, so text that came earlier or in pieces is found too.
bool CProgramChild::WaitForErr(const std::string& strText) {
    while (m_strErr.find(strText) == std::string::npos) {
        if (m_fdErr < 0)
            return false;
        ReadOutputs();
    }
    return true;
}

void CProgramChild::Signal(int nSignal, pid_t nThread) {
    if (m_pid <= 0)
        return;
    if (nThread > 0)
        ::syscall(SYS_tgkill, m_pid, nThread, nSignal);
    else
        ::kill(m_pid, nSignal);
}

// Input is closed first for programs that read to its end, and outputs are drained before waitpid,
// as a full pipe would block the child. The status is raw: exit code 3 comes back as 768, for
// WEXITSTATUS to decode. A second call returns 0.
int CProgramChild::Wait() {
    CloseIn();
    while (m_fdOut >= 0 || m_fdErr >= 0)
        ReadOutputs();
    int nStatus = 0;
    if (m_pid > 0) {
        while (::waitpid(m_pid, &nStatus, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
    }
    return nStatus;
}
