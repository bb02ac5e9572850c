// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into the program under test with LD_PRELOAD: the Nth write into a regular file
// (QUARVEL_KILL_AT_WRITE=N, counted from 1 over write, pwrite, copy_file_range and splice) puts
// half of its bytes in and then kills the program with SIGKILL, as a power cut or the OOM
// killer would at that point. Writes to pipes and terminals are not counted.

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

int KillAt() {
    static const int nAt = [] {
        const char* psz = std::getenv("QUARVEL_KILL_AT_WRITE");
        return psz ? std::atoi(psz) : 0;
    }();
    return nAt;
}

// True when this write into fd is the one to be cut short.
bool IsTheOne(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    static int nWrites = 0;
    return ++nWrites == KillAt();
}

[[noreturn]] void Die() {
    ::syscall(SYS_kill, ::getpid(), SIGKILL);
    ::_exit(99);
}

} // namespace

extern "C" ssize_t write(int fd, const void* pBuffer, size_t nCount) {
    if (IsTheOne(fd)) {
        ::syscall(SYS_write, fd, pBuffer, nCount / 2);
        Die();
    }
    return ::syscall(SYS_write, fd, pBuffer, nCount);
}

extern "C" ssize_t pwrite(int fd, const void* pBuffer, size_t nCount, off_t nOffset) {
    if (IsTheOne(fd)) {
        ::syscall(SYS_pwrite64, fd, pBuffer, nCount / 2, nOffset);
        Die();
    }
    return ::syscall(SYS_pwrite64, fd, pBuffer, nCount, nOffset);
}

extern "C" ssize_t copy_file_range(int fdIn, off_t* pOffIn, int fdOut, off_t* pOffOut,
                                   size_t nCount, unsigned int nFlags) {
    if (IsTheOne(fdOut)) {
        ::syscall(SYS_copy_file_range, fdIn, pOffIn, fdOut, pOffOut, nCount / 2, nFlags);
        Die();
    }
    return ::syscall(SYS_copy_file_range, fdIn, pOffIn, fdOut, pOffOut, nCount, nFlags);
}

extern "C" ssize_t splice(int fdIn, off_t* pOffIn, int fdOut, off_t* pOffOut, size_t nCount,
                          unsigned int nFlags) {
    if (IsTheOne(fdOut)) {
        ::syscall(SYS_splice, fdIn, pOffIn, fdOut, pOffOut, nCount / 2, nFlags);
        Die();
    }
    return ::syscall(SYS_splice, fdIn, pOffIn, fdOut, pOffOut, nCount, nFlags);
}
