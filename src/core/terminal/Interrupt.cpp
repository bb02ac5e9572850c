#include "terminal/Interrupt.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The signal that interrupted the run, 0 before one came. The handler may come on any thread and
// a window's worker reads it on its own: atomics that need no lock.
std::atomic<int> g_nSignal{0};
// Read by the handler.
std::atomic<int> g_fdWakeWrite{-1};
static_assert(std::atomic<int>::is_always_lock_free);
void OnInterrupt(int nSignal) {
    // The code the signal interrupted may look at errno right after it.
    const int nErrno = errno;
    int nNone = 0;
    g_nSignal.compare_exchange_strong(nNone, nSignal);
    const int fd = g_fdWakeWrite.load();
    if (fd >= 0) {
        const char c = 'i';
        // Nothing to do when the pipe is full: it is readable already.
        [[maybe_unused]] const ssize_t n = ::write(fd, &c, 1);
    }
    errno = nErrno;
}

} // namespace

CInterrupt::CInterrupt() {
    g_nSignal = 0;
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
    for (std::size_t i = 0; i < std::size(SIGNALS); ++i)
        if (m_bInstalled[i])
            ::sigaction(SIGNALS[i], &m_oldActions[i], nullptr);
    g_fdWakeWrite.store(-1);
    for (const int fd : m_fdWake)
        if (fd >= 0)
            ::close(fd);
}

bool CInterrupt::IsSet() const {
    return g_nSignal != 0;
}

void CInterrupt::LetFinish() {
    m_bFinishing = true;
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
