// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/Interrupt.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The signal that interrupted the run, 0 before one came. The handler may come on any thread and
// a window's worker reads it on its own: atomics that need no lock.
std::atomic<int> g_nSignal{0};
// Read by the handler.
std::atomic<int> g_fdWakeWrite{-1};
// Standard error that never waits, put in place of the one that may at the first signal.
std::atomic<int> g_fdErrNoWait{-1};
// The last run has ended: signals change nothing any more.
std::atomic<bool> g_bEnded{false};
// What the signals did before a finished run left them ignored, for a later run of the process.
struct sigaction g_leftActions[std::size(CInterrupt::SIGNALS)]{};
bool g_bLeftIgnored[std::size(CInterrupt::SIGNALS)] = {};
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);
void OnInterrupt(int nSignal) {
    if (g_bEnded)
        return;
    // The code the signal interrupted may look at errno right after it.
    const int nErrno = errno;
    int nNone = 0;
    if (g_nSignal.compare_exchange_strong(nNone, nSignal)) {
        // A write that waits for room in a pipe nobody reads is restarted after this handler:
        // on a description that never waits it fails at once instead.
        const int fdErr = g_fdErrNoWait.load();
        if (fdErr >= 0)
            ::dup2(fdErr, STDERR_FILENO);
    }
    const int fd = g_fdWakeWrite.load();
    if (fd >= 0) {
        const char c = 'i';
        // Nothing to do when the pipe is full: it is readable already.
        [[maybe_unused]] const ssize_t n = ::write(fd, &c, 1);
    }
    errno = nErrno;
}

// A second description of standard error that never waits, where it is a pipe or a terminal:
// opening it anew through /proc leaves the shared one, which other programs use too, as it is.
// -1 where there is none to make (a file, which never waits; a socket).
int OpenErrNoWait() {
    struct stat st {};
    if (::fstat(STDERR_FILENO, &st) != 0 || !(S_ISFIFO(st.st_mode) || ::isatty(STDERR_FILENO)))
        return -1;
    return ::open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

} // namespace

CInterrupt::CInterrupt() {
    g_nSignal = 0;
    g_bEnded = false;
    // A run of this process that finished left the signals ignored for the program's end: this
    // one starts from what was there before it.
    for (std::size_t i = 0; i < std::size(SIGNALS); ++i)
        if (std::exchange(g_bLeftIgnored[i], false))
            ::sigaction(SIGNALS[i], &g_leftActions[i], nullptr);
    const int fdErrNoWait = OpenErrNoWait();
    if (fdErrNoWait >= 0) {
        m_fdErrSaved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        if (m_fdErrSaved >= 0)
            g_fdErrNoWait.store(fdErrNoWait);
        else
            ::close(fdErrNoWait);
    }
    if (::pipe2(m_fdWake, O_CLOEXEC | O_NONBLOCK) != 0)
        m_fdWake[0] = m_fdWake[1] = -1;
    g_fdWakeWrite.store(m_fdWake[1]);
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // Reads and writes of the files go on undisturbed; the handler serves once, so a second
    // signal of the kind has the default effect.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t i = 0; i < std::size(SIGNALS); ++i) {
        // A run started with the signal ignored (in the background, under nohup) keeps
        // ignoring it.
        ::sigaction(SIGNALS[i], nullptr, &m_oldActions[i]);
        if (m_oldActions[i].sa_handler == SIG_IGN)
            continue;
        ::sigaction(SIGNALS[i], &action, nullptr);
        m_bInstalled[i] = true;
    }
}

CInterrupt::~CInterrupt() {
    // After the last run the signals stay ignored until the program ends; a later run of the
    // same process starts from what was there before.
    for (std::size_t i = 0; i < std::size(SIGNALS); ++i) {
        if (!m_bInstalled[i])
            continue;
        if (g_bEnded) {
            g_leftActions[i] = m_oldActions[i];
            g_bLeftIgnored[i] = true;
        } else {
            ::sigaction(SIGNALS[i], &m_oldActions[i], nullptr);
        }
    }
    g_fdWakeWrite.store(-1);
    for (const int fd : m_fdWake)
        if (fd >= 0)
            ::close(fd);
    const int fdErrNoWait = g_fdErrNoWait.exchange(-1);
    if (fdErrNoWait >= 0) {
        // The standard error the run began with comes back, waiting as before.
        if (IsSet())
            ::dup2(m_fdErrSaved, STDERR_FILENO);
        ::close(fdErrNoWait);
    }
    if (m_fdErrSaved >= 0)
        ::close(m_fdErrSaved);
}

bool CInterrupt::IsSet() const {
    return g_nSignal != 0;
}

void CInterrupt::LetFinish() {
    m_bFinishing = true;
}

void CInterrupt::RunEnded() {
    // A signal that came before this point was taken by the handler and counts; from here on
    // the handler lets them pass, and then they are ignored.
    g_bEnded = true;
    for (std::size_t i = 0; i < std::size(SIGNALS); ++i)
        if (m_bInstalled[i])
            ::signal(SIGNALS[i], SIG_IGN);
}

bool CInterrupt::ShouldEnd(bool bMoreToCome) const {
    return IsSet() && (!m_bFinishing || bMoreToCome);
}

void CInterrupt::EndIfSet(bool bMoreToCome) {
    const bool bEnd = ShouldEnd(bMoreToCome);
    m_bFinishing = false;
    if (!bEnd)
        return;
    const int nSignal = g_nSignal;
    ::signal(nSignal, SIG_DFL);
    ::raise(nSignal);
}
