#include "terminal/Interrupt.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_bInterrupted = 0;
// Read by the handler, which may come on any thread: an atomic that needs no lock.
std::atomic<int> g_fdWakeWrite{-1};
static_assert(std::atomic<int>::is_always_lock_free);
struct sigaction g_oldAction {};

void OnInterrupt(int) {
    // The code the signal interrupted may look at errno right after it.
    const int nErrno = errno;
    g_bInterrupted = 1;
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
    g_bInterrupted = 0;
    // A run started with SIGINT ignored (in the background, under nohup) keeps ignoring it.
    ::sigaction(SIGINT, nullptr, &g_oldAction);
    if (g_oldAction.sa_handler == SIG_IGN)
        return;
    if (::pipe2(m_fdWake, O_CLOEXEC | O_NONBLOCK) != 0)
        m_fdWake[0] = m_fdWake[1] = -1;
    g_fdWakeWrite.store(m_fdWake[1]);
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // Reads and writes of the files go on undisturbed; the handler serves once, so a second
    // Ctrl-C has the default effect.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    ::sigaction(SIGINT, &action, nullptr);
    m_bInstalled = true;
}

CInterrupt::~CInterrupt() {
    if (m_bInstalled)
        ::sigaction(SIGINT, &g_oldAction, nullptr);
    g_fdWakeWrite.store(-1);
    for (const int fd : m_fdWake)
        if (fd >= 0)
            ::close(fd);
}

bool CInterrupt::IsSet() const {
    return g_bInterrupted != 0;
}

void CInterrupt::EndIfSet() {
    if (!IsSet())
        return;
    ::signal(SIGINT, SIG_DFL);
    ::raise(SIGINT);
}
