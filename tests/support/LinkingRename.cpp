// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into the program under test with LD_PRELOAD: a rename that must not replace fails with
// EINVAL, as on a file system without that flag, so the program takes the name with a second
// link and removes the first. With QUARVEL_FAIL_HIDDEN_UNLINK set, removing a hidden name (one
// that starts with a dot) fails with EIO.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" int renameat2(int fdFrom, const char* pszFrom, int fdTo, const char* pszTo,
                         unsigned int nFlags) noexcept {
    if (nFlags & RENAME_NOREPLACE) {
        errno = EINVAL;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_renameat2, fdFrom, pszFrom, fdTo, pszTo, nFlags));
}

extern "C" int unlink(const char* pszPath) noexcept {
    const char* pszSlash = std::strrchr(pszPath, '/');
    const char* pszName = pszSlash ? pszSlash + 1 : pszPath;
    if (pszName[0] == '.' && std::getenv("QUARVEL_FAIL_HIDDEN_UNLINK")) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_unlinkat, AT_FDCWD, pszPath, 0));
}
