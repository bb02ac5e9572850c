// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into the program under test with LD_PRELOAD: each call that waits for the disk or
// starts writing to it (fsync, fdatasync, syncfs, sync, sync_file_range) and each that changes a
// name (rename, renameat2, unlink) appends a line to the file named by QUARVEL_SYNC_LOG, in the
// order of the calls: "fsync PATH", "rename TO", "unlink PATH", with the path of the
// descriptor where the call takes one. The calls then go to the system.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace {

std::mutex g_lock;

std::string PathOf(int fd) {
    char szLink[64];
    std::snprintf(szLink, sizeof szLink, "/proc/self/fd/%d", fd);
    char szPath[4096];
    const ssize_t n = ::readlink(szLink, szPath, sizeof szPath - 1);
    return n > 0 ? std::string(szPath, static_cast<std::size_t>(n)) : std::string("?");
}

void Log(const char* pszCall, const std::string& strPath) {
    const char* pszLog = std::getenv("QUARVEL_SYNC_LOG");
    if (!pszLog)
        return;
    const std::lock_guard<std::mutex> guard(g_lock);
    const int fd = ::open(pszLog, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const std::string strLine = std::string(pszCall) + " " + strPath + "\n";
    [[maybe_unused]] const ssize_t n = ::write(fd, strLine.data(), strLine.size());
    ::close(fd);
}

template <class F> F Real(const char* pszName) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, pszName));
}

} // namespace

extern "C" int fsync(int fd) {
    Log("fsync", PathOf(fd));
    static const auto pfnReal = Real<int (*)(int)>("fsync");
    return pfnReal(fd);
}

extern "C" int fdatasync(int fd) {
    Log("fdatasync", PathOf(fd));
    static const auto pfnReal = Real<int (*)(int)>("fdatasync");
    return pfnReal(fd);
}

extern "C" int syncfs(int fd) noexcept {
    Log("syncfs", PathOf(fd));
    static const auto pfnReal = Real<int (*)(int)>("syncfs");
    return pfnReal(fd);
}

extern "C" void sync() noexcept {
    Log("sync", "");
    static const auto pfnReal = Real<void (*)()>("sync");
    pfnReal();
}

extern "C" int sync_file_range(int fd, off64_t nOffset, off64_t nCount, unsigned int nFlags) {
    Log("sync_file_range", PathOf(fd));
    static const auto pfnReal =
        Real<int (*)(int, off64_t, off64_t, unsigned int)>("sync_file_range");
    return pfnReal(fd, nOffset, nCount, nFlags);
}

extern "C" int rename(const char* pszFrom, const char* pszTo) noexcept {
    Log("rename", pszTo);
    static const auto pfnReal = Real<int (*)(const char*, const char*)>("rename");
    return pfnReal(pszFrom, pszTo);
}

extern "C" int renameat2(int fdFrom, const char* pszFrom, int fdTo, const char* pszTo,
                         unsigned int nFlags) noexcept {
    Log("rename", pszTo);
    static const auto pfnReal =
        Real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    return pfnReal(fdFrom, pszFrom, fdTo, pszTo, nFlags);
}

extern "C" int unlink(const char* pszPath) noexcept {
    Log("unlink", pszPath);
    static const auto pfnReal = Real<int (*)(const char*)>("unlink");
    return pfnReal(pszPath);
}
