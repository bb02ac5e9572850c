// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into the program under test with LD_PRELOAD: the second copy_file_range of the run
// (a join's second part) says "[paused]" on standard error and waits for a signal before it
// copies, so that a test can signal the program at a known point of its copy. The line before
// it names the thread that waits: where other threads run (a window's), a signal to the process
// may come to one of them and leave this one waiting, and the test signals the thread instead.
//
// With QUARVEL_PAUSE_BEFORE_DELETE=N in the environment the copy is not held; the Nth unlink
// says "[paused before delete]" and waits until a line comes on standard input, so that another
// program can rewrite or replace a file between two deletes of a run.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <initializer_list>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The unlink held, 0 for none.
int DeleteToHold() {
    static const int nHold = [] {
        const char* psz = std::getenv("QUARVEL_PAUSE_BEFORE_DELETE");
        return psz ? std::atoi(psz) : 0;
    }();
    return nHold;
}

} // namespace

extern "C" ssize_t copy_file_range(int fdIn, off_t* pOffIn, int fdOut, off_t* pOffOut,
                                   size_t nCount, unsigned int nFlags) {
    static int nCalls = 0;
    if (++nCalls == 2 && DeleteToHold() == 0) {
        // Blocked from before the word until the wait, so that no signal comes in between.
        sigset_t blocked;
        sigset_t old;
        sigemptyset(&blocked);
        for (const int nSignal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&blocked, nSignal);
        ::sigprocmask(SIG_BLOCK, &blocked, &old);
        char szWord[64];
        const int nLength = std::snprintf(szWord, sizeof szWord, "[thread %ld]\n[paused]\n",
                                          static_cast<long>(::gettid()));
        [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, szWord, nLength);
        sigset_t waiting = old;
        for (const int nSignal : {SIGINT, SIGTERM, SIGHUP})
            sigdelset(&waiting, nSignal);
        ::sigsuspend(&waiting);
        ::sigprocmask(SIG_SETMASK, &old, nullptr);
    }
    return ::syscall(SYS_copy_file_range, fdIn, pOffIn, fdOut, pOffOut, nCount, nFlags);
}

extern "C" int unlink(const char* pszPath) {
    static int nCalls = 0;
    if (++nCalls == DeleteToHold()) {
        static const char szWord[] = "[paused before delete]\n";
        [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, szWord, sizeof szWord - 1);
        char c = 0;
        while (::read(STDIN_FILENO, &c, 1) == 1 && c != '\n') {
        }
    }
    return static_cast<int>(::syscall(SYS_unlinkat, AT_FDCWD, pszPath, 0));
}
