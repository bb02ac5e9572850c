// Loaded into the program under test with LD_PRELOAD: the second copy_file_range of the run
// (a join's second part) says "[paused]" on standard error and waits for a signal before it
// copies, so that a test can signal the program at a known point of its copy. The line before
// it names the thread that waits: where other threads run (a window's), a signal to the process
// may come to one of them and leave this one waiting, and the test signals the thread instead.

#include <csignal>
#include <cstdio>
#include <initializer_list>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

extern "C" ssize_t copy_file_range(int fdIn, off_t* pOffIn, int fdOut, off_t* pOffOut,
                                   size_t nCount, unsigned int nFlags) {
    static int nCalls = 0;
    if (++nCalls == 2) {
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
