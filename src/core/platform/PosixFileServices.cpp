#include "platform/FileServices.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

std::string LastComponent(const std::string& strPath) {
    const auto nSlash = strPath.find_last_of('/');
    return nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
}

std::uint8_t AttributesOf(const struct stat& st) {
    std::uint8_t nAttributes = 0;
    if (S_ISDIR(st.st_mode))
        nAttributes |= FILE_ATTR_DIRECTORY;
    if ((st.st_mode & S_IWUSR) == 0)
        nAttributes |= FILE_ATTR_READONLY;
    return nAttributes;
}

[[noreturn]] void ThrowErrno(const char* pszWhat, const std::string& strName) {
    const int nErrno = errno;
    throw CFileException(std::string(pszWhat) + " '" + strName + "': " + std::strerror(nErrno),
                         nErrno);
}

class CPosixFile final : public CFileHandle {
public:
    CPosixFile(int fd, std::string strName) : m_fd(fd), m_strName(std::move(strName)) {}
    ~CPosixFile() override {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CPosixFile(const CPosixFile&) = delete;
    CPosixFile& operator=(const CPosixFile&) = delete;

    std::size_t Read(void* pBuffer, std::size_t nCount) override {
        for (;;) {
            const ssize_t n = ::read(m_fd, pBuffer, nCount);
            if (n >= 0)
                return static_cast<std::size_t>(n);
            if (errno != EINTR)
                ThrowErrno("cannot read", m_strName);
        }
    }

    void Write(const void* pBuffer, std::size_t nCount) override {
        const char* p = static_cast<const char*>(pBuffer);
        while (nCount > 0) {
            const ssize_t n = ::write(m_fd, p, nCount);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                ThrowErrno("cannot write", m_strName);
            }
            if (n == 0) {
                errno = EIO;
                ThrowErrno("cannot write", m_strName);
            }
            p += n;
            nCount -= static_cast<std::size_t>(n);
        }
    }

    // The kernel moves the bytes without a copy through user space. Where it cannot (another
    // file system, no support), the first attempt says so and the plain copy takes over.
    std::size_t CopyTo(CFileHandle& dest, void* pBuffer, std::size_t nCount) override {
        auto* pDest = dynamic_cast<CPosixFile*>(&dest);
        if (!pDest || !m_bKernelCopy)
            return CFileHandle::CopyTo(dest, pBuffer, nCount);
        std::size_t nDone = 0;
        while (nDone < nCount) {
            const ssize_t n =
                ::copy_file_range(m_fd, nullptr, pDest->m_fd, nullptr, nCount - nDone, 0);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                if (!m_bKernelCopied && nDone == 0 &&
                    (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
                     errno == EBADF)) {
                    m_bKernelCopy = false;
                    return CFileHandle::CopyTo(dest, pBuffer, nCount);
                }
                ThrowErrno("cannot copy", m_strName);
            }
            if (n == 0) {
                // Some file systems answer 0 rather than an error: read to make sure.
                if (!m_bKernelCopied && nDone == 0) {
                    m_bKernelCopy = false;
                    return CFileHandle::CopyTo(dest, pBuffer, nCount);
                }
                break;
            }
            m_bKernelCopied = true;
            nDone += static_cast<std::size_t>(n);
        }
        return nDone;
    }

    std::uint64_t GetLength() override {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0)
            ThrowErrno("cannot query the length of", m_strName);
        return static_cast<std::uint64_t>(st.st_size);
    }

    void Flush() override {
        if (::fsync(m_fd) != 0)
            ThrowErrno("cannot flush", m_strName);
    }

    void Close() override {
        if (m_fd < 0)
            return;
        const int fd = m_fd;
        m_fd = -1;
        // The descriptor is gone after close() whatever it answers, EINTR included.
        if (::close(fd) != 0 && errno != EINTR)
            ThrowErrno("cannot close", m_strName);
    }

    std::string GetFileName() const override { return m_strName; }

private:
    int m_fd;
    std::string m_strName;
    bool m_bKernelCopy = true;
    bool m_bKernelCopied = false;
};

class CPosixFileServices final : public IFileServices {
public:
    bool GetStatus(const std::string& strPath, CFileStatus& status) override {
        struct stat st {};
        if (strPath.empty() || ::stat(strPath.c_str(), &st) != 0)
            return false;
        status.m_nAttribute = AttributesOf(st);
        status.m_nSize = static_cast<std::uint64_t>(st.st_size);
        return true;
    }

    bool GetStoredName(const std::string& strPath, std::string& strName) override {
        struct stat st {};
        const std::string strLast = LastComponent(strPath);
        if (strLast.empty() || ::stat(strPath.c_str(), &st) != 0)
            return false;
        // Names are case-sensitive here: the stored name is the name as given.
        strName = strLast;
        return true;
    }

    bool GetAttributes(const std::string& strPath, std::uint8_t& nAttributes) override {
        struct stat st {};
        if (strPath.empty())
            return false;
        if (::stat(strPath.c_str(), &st) != 0) {
            // A dangling symbolic link still takes the name: it counts as a file.
            if (::lstat(strPath.c_str(), &st) != 0)
                return false;
            nAttributes = 0;
            return true;
        }
        nAttributes = AttributesOf(st);
        return true;
    }

    void ClearReadOnly(const std::string& strPath) override {
        struct stat st {};
        // Never through a symbolic link: its target is not ours to change.
        if (::lstat(strPath.c_str(), &st) != 0 || S_ISLNK(st.st_mode))
            return;
        if ((st.st_mode & S_IWUSR) == 0)
            ::chmod(strPath.c_str(), (st.st_mode & 07777) | S_IWUSR);
    }

    bool Delete(const std::string& strPath) override {
        struct stat st {};
        if (::lstat(strPath.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
            return false;
        return ::unlink(strPath.c_str()) == 0;
    }

    bool GetFreeSpace(const std::string& strFolder, std::uint64_t& nFree) override {
        struct statvfs sv {};
        if (::statvfs(strFolder.c_str(), &sv) != 0)
            return false;
        nFree = static_cast<std::uint64_t>(sv.f_bavail) * static_cast<std::uint64_t>(sv.f_frsize);
        return true;
    }

    std::unique_ptr<CFileHandle> OpenRead(const std::string& strPath) override {
        // Non-blocking only for the open itself, so that a named pipe cannot hang us.
        const int fd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0)
            return nullptr;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
            ::close(fd);
            return nullptr;
        }
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        return std::make_unique<CPosixFile>(fd, LastComponent(strPath));
    }

    std::unique_ptr<CFileHandle> CreateWrite(const std::string& strPath) override {
        const int fd =
            ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            return nullptr;
        return std::make_unique<CPosixFile>(fd, LastComponent(strPath));
    }

    bool IsSameFile(const std::string& strPath1, const std::string& strPath2) override {
        struct stat st1 {};
        struct stat st2 {};
        if (::stat(strPath1.c_str(), &st1) != 0 || ::stat(strPath2.c_str(), &st2) != 0)
            return false;
        return st1.st_dev == st2.st_dev && st1.st_ino == st2.st_ino;
    }

    bool FlushFolder(const std::string& strFolder) override {
        const int fd = ::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool bOk = ::fsync(fd) == 0;
        ::close(fd);
        return bOk;
    }
};

IFileServices* g_pServices = nullptr;

} // namespace

IFileServices& PosixFileServices() {
    static CPosixFileServices services;
    return services;
}

IFileServices& FileServices() {
    return g_pServices ? *g_pServices : PosixFileServices();
}

IFileServices* SetFileServices(IFileServices* pServices) {
    IFileServices* pOld = g_pServices;
    g_pServices = pServices;
    return pOld;
}
