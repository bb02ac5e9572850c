// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into the program under test with LD_PRELOAD: copy_file_range fails with the error
// number in QUARVEL_REFUSE_COPY_RANGE, as a sandbox that forbids the call or a file system of
// FUSE or of the network answers it; with QUARVEL_REFUSE_SPLICE set, splice fails with the same
// number, so that only the copy through the program's buffer is left.

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

int RefusedWith() {
    const char* pszErrno = std::getenv("QUARVEL_REFUSE_COPY_RANGE");
    return pszErrno ? std::atoi(pszErrno) : 0;
}

} // namespace

extern "C" ssize_t copy_file_range(int fdIn, off_t* pOffIn, int fdOut, off_t* pOffOut,
                                   size_t nCount, unsigned int nFlags) {
    if (const int nErrno = RefusedWith()) {
        errno = nErrno;
        return -1;
    }
    return ::syscall(SYS_copy_file_range, fdIn, pOffIn, fdOut, pOffOut, nCount, nFlags);
}

extern "C" ssize_t splice(int fdIn, loff_t* pOffIn, int fdOut, loff_t* pOffOut, size_t nCount,
                          unsigned int nFlags) {
    if (const int nErrno = RefusedWith(); nErrno && std::getenv("QUARVEL_REFUSE_SPLICE")) {
        errno = nErrno;
        return -1;
    }
    return ::syscall(SYS_splice, fdIn, pOffIn, fdOut, pOffOut, nCount, nFlags);
}
