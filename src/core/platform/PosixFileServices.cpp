// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileServices.h"

#include "text/Resource.h"
#include "text/StringTable.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <map>
#include <mutex>
#include <optional>
#include <stdio.h>
#include <string_view>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

#ifndef EXFAT_SUPER_MAGIC
constexpr unsigned long EXFAT_SUPER_MAGIC = 0x2011BAB0;
#endif
#ifndef FUSE_SUPER_MAGIC
constexpr unsigned long FUSE_SUPER_MAGIC = 0x65735546;
#endif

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

constexpr off_t SEQUENTIAL_HINT_SIZE = 1 << 20;
// The pipe a stream arrives through, where the system lets us make it this large.
constexpr int STREAM_PIPE_SIZE = 1 << 20;

std::int64_t Nanoseconds(const struct timespec& ts) {
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

CFileIdentity IdentityOf(const struct stat& st) {
    CFileIdentity identity;
    identity.m_nDevice = static_cast<std::uint64_t>(st.st_dev);
    identity.m_nInode = static_cast<std::uint64_t>(st.st_ino);
    identity.m_nSize = static_cast<std::uint64_t>(st.st_size);
    identity.m_nModified = Nanoseconds(st.st_mtim);
    identity.m_nChanged = Nanoseconds(st.st_ctim);
    identity.m_nMode = static_cast<std::uint32_t>(st.st_mode & 07777);
    identity.m_nOwner = static_cast<std::uint32_t>(st.st_uid);
    identity.m_nGroup = static_cast<std::uint32_t>(st.st_gid);
    return identity;
}

[[noreturn]] void ThrowErrno(const char* pszWhat, const std::string& strPath) {
    const int nErrno = errno;
    throw CFileException(std::string(pszWhat) + " '" + strPath + "': " + ErrnoText(nErrno), nErrno,
                         strPath);
}

// Closes a descriptor that is given up after a failure, keeping the failure's errno.
void CloseKeepingErrno(int fd) {
    const int nErrno = errno;
    ::close(fd);
    errno = nErrno;
}

// fsync, again where a signal interrupted the wait: the data still has to reach the disk.
bool FsyncRetrying(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

// Whether the file systems of the disk and of memory hold the file: their lengths are true.
// Those of the kernel's own (proc, sysfs and the like) report lengths that are not what a read
// gives, and file systems of FUSE or of the network may; they are not named here.
bool KeepsTrueLengths(std::int64_t nType) {
    switch (nType) {
    case 0xEF53:     // ext2, ext3, ext4
    case 0x58465342: // xfs
    case 0x9123683E: // btrfs
    case 0x01021994: // tmpfs
    case 0x858458F6: // ramfs
    case 0xF2F52010: // f2fs
    case 0x4D44:     // vfat, msdos
    case 0x2011BAB0: // exfat
    case 0x7366746E: // ntfs3
    case 0xCA451A4E: // bcachefs
    case 0x3153464A: // jfs
    case 0x52654973: // reiserfs
        return true;
    default:
        return false;
    }
}

// The answer of KeepsTrueLengths for each device seen, asked once per device: a join of
// thousands of parts of one folder asks the file system once.
bool DeviceKeepsTrueLengths(int fd, std::uint64_t nDevice) {
    static std::mutex lock;
    static std::map<std::uint64_t, bool> answers;
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = answers.find(nDevice);
    if (found != answers.end())
        return found->second;
    struct statfs sf {};
    if (::fstatfs(fd, &sf) != 0)
        return false;
    return answers[nDevice] = KeepsTrueLengths(static_cast<std::int64_t>(sf.f_type));
}

class CPosixFile final : public CFileHandle {
public:
    CPosixFile(int fd, std::string strPath, std::optional<CFileIdentity> atOpen = {})
        : m_fd(fd), m_strPath(std::move(strPath)), m_atOpen(atOpen),
          m_nOpenLength(atOpen ? std::optional<std::uint64_t>(atOpen->m_nSize) : std::nullopt),
          m_nDevice(atOpen ? atOpen->m_nDevice : 0), m_bDeviceKnown(atOpen.has_value()) {}
    ~CPosixFile() override {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CPosixFile(const CPosixFile&) = delete;
    CPosixFile& operator=(const CPosixFile&) = delete;

    std::size_t Read(void* pBuffer, std::size_t nCount) override {
        m_atOpen.reset();
        for (;;) {
            const ssize_t n = ::read(m_fd, pBuffer, nCount);
            if (n >= 0)
                return static_cast<std::size_t>(n);
            if (errno != EINTR)
                ThrowErrno("cannot read", m_strPath);
        }
    }

    // A pipe's bytes are gone once read; a regular file keeps them where they lie.
    bool CanReadAgain() const override {
        struct stat st {};
        return ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode);
    }

    std::size_t ReadAt(void* pBuffer, std::size_t nCount, std::uint64_t nOffset) override {
        m_atOpen.reset();
        for (;;) {
            const ssize_t n = ::pread(m_fd, pBuffer, nCount, static_cast<off_t>(nOffset));
            if (n >= 0)
                return static_cast<std::size_t>(n);
            if (errno != EINTR)
                ThrowErrno("cannot read", m_strPath);
        }
    }

    std::uint64_t GetPosition() override {
        const off_t nAt = ::lseek(m_fd, 0, SEEK_CUR);
        if (nAt < 0)
            ThrowErrno("cannot read", m_strPath);
        return static_cast<std::uint64_t>(nAt);
    }

    void Write(const void* pBuffer, std::size_t nCount) override {
        const char* p = static_cast<const char*>(pBuffer);
        while (nCount > 0) {
            const ssize_t n = ::write(m_fd, p, nCount);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                ThrowErrno("cannot write", m_strPath);
            }
            if (n == 0) {
                errno = EIO;
                ThrowErrno("cannot write", m_strPath);
            }
            p += n;
            nCount -= static_cast<std::size_t>(n);
        }
    }

    // The kernel moves the bytes where it can, in as few calls as it takes: copy_file_range
    // first (on file systems that share blocks it shares them, taking no time and no room), a
    // pipe between the two files where it cannot copy between them, the plain copy through the
    // buffer where neither works. A way that is refused before it has moved anything is not
    // tried again with this file; a failure after that is a failure of the copy.
    std::uint64_t CopyTo(CFileHandle& dest, std::uint64_t nCount, void* pBuffer,
                         std::size_t nBufferSize) override {
        m_atOpen.reset();
        auto* pDest = dynamic_cast<CPosixFile*>(&dest);
        if (!pDest)
            return CopyThroughBuffer(dest, nCount, pBuffer, nBufferSize);
        // Where one side is a pipe the kernel moves the pages straight between the two.
        if (!m_bWayChosen) {
            m_bWayChosen = true;
            if (IsPipe(m_fd) || IsPipe(pDest->m_fd))
                m_way = CopyWay::DirectSplice;
        }
        // Where the file system shares blocks but this span begins inside one, it has to be
        // copied: its copy_file_range would try to share first and then copy through a pipe of
        // its own, slower than the pipe itself (btrfs, XFS). The way chosen for the file stays.
        CopyWay way = m_way;
        const bool bMovedBefore = m_bWayMoved;
        const bool bPipeForSpan = way == CopyWay::CopyRange && BeginsInsideABlock(*pDest);
        if (bPipeForSpan)
            way = CopyWay::Splice;
        std::uint64_t nDone = 0;
        while (nDone < nCount) {
            const std::uint64_t nLeft = nCount - nDone;
            std::int64_t n = -1;
            if (way == CopyWay::DirectSplice)
                n = SpliceDirect(*pDest, nLeft);
            else if (way == CopyWay::CopyRange)
                n = CopyRange(*pDest, nLeft);
            else if (way == CopyWay::Splice)
                n = Splice(*pDest, nLeft, pBuffer, nBufferSize);
            else
                return nDone + CopyThroughBuffer(dest, nLeft, pBuffer, nBufferSize);
            if (n < 0) {
                way = way == CopyWay::CopyRange ? CopyWay::Splice : CopyWay::Buffer;
                m_way = std::max(m_way, way);
                continue;
            }
            // A pipe gives what it holds: the next call waits for more.
            if (n == 0)
                break;
            nDone += static_cast<std::uint64_t>(n);
        }
        // The file's own way has moved nothing more for a span that took the pipe.
        if (bPipeForSpan && m_way == CopyWay::CopyRange)
            m_bWayMoved = bMovedBefore;
        return nDone;
    }

    bool IsLengthTrue() override {
        std::uint64_t nDevice = m_nDevice;
        if (!m_bDeviceKnown) {
            struct stat st {};
            if (::fstat(m_fd, &st) != 0)
                return false;
            nDevice = static_cast<std::uint64_t>(st.st_dev);
        }
        return DeviceKeepsTrueLengths(m_fd, nDevice);
    }

    std::uint64_t SharedBlockSize(CFileHandle& source) override {
        auto* pSource = dynamic_cast<CPosixFile*>(&source);
        struct stat stIn {};
        struct stat stOut {};
        if (!pSource || ::fstat(pSource->m_fd, &stIn) != 0 || ::fstat(m_fd, &stOut) != 0)
            return 0;
        // A clone of nothing, from the source's end: the file system answers whether it clones
        // between the two files (not at all, or not across file systems) and changes neither.
        struct file_clone_range range {};
        range.src_fd = pSource->m_fd;
        range.src_offset = static_cast<std::uint64_t>(stIn.st_size);
        range.src_length = 0;
        range.dest_offset = static_cast<std::uint64_t>(stOut.st_size);
        if (::ioctl(m_fd, FICLONERANGE, &range) != 0)
            return 0;
        struct statvfs sv {};
        if (::fstatvfs(m_fd, &sv) != 0)
            return 0;
        const auto nBlock = static_cast<std::uint64_t>(sv.f_frsize ? sv.f_frsize : sv.f_bsize);
        // Both remember it: a divide asks with its first part, a join with its first file.
        m_nSharedBlock = pSource->m_nSharedBlock = nBlock;
        return nBlock;
    }

    std::uint64_t GetReservedBeyondEnd() override {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0)
            return 0;
        const std::uint64_t nHeld = static_cast<std::uint64_t>(st.st_blocks) * 512;
        const std::uint64_t nSize = static_cast<std::uint64_t>(st.st_size);
        return nHeld > nSize ? nHeld - nSize : 0;
    }

    bool TryLock() override {
        // A file system without locks has no one to hold one either.
        return ::flock(m_fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    }

    void StartFlush() override {
        // Only a head start for the flush that follows: Flush reports what goes wrong.
        ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    }

    std::uint64_t GetLength() override {
        // The first question after opening is answered by the look taken when it opened: a
        // join of thousands of small files asks it for every one.
        if (m_nOpenLength) {
            const std::uint64_t nLength = *m_nOpenLength;
            m_nOpenLength.reset();
            return nLength;
        }
        struct stat st {};
        if (::fstat(m_fd, &st) != 0)
            ThrowErrno("cannot query the length of", m_strPath);
        return static_cast<std::uint64_t>(st.st_size);
    }

    CFileIdentity GetIdentity() override {
        // Until the first byte is read, the look taken at the open is the file's identity: a
        // join of thousands of small files asks for it before each copy. After that only a new
        // look can tell whether the file changed meanwhile.
        if (m_atOpen)
            return *m_atOpen;
        struct stat st {};
        if (::fstat(m_fd, &st) != 0)
            ThrowErrno("cannot query the status of", m_strPath);
        return IdentityOf(st);
    }

    void TakeOwnerOf(const CFileIdentity& original) override {
        // Asked once: a divide into 100,000 parts would ask for each.
        static const bool bRoot = ::geteuid() == 0;
        if (!bRoot)
            return;
        struct stat st {};
        if (::fstat(m_fd, &st) != 0)
            ThrowErrno("cannot query the status of", m_strPath);
        if (st.st_uid == original.m_nOwner && st.st_gid == original.m_nGroup)
            return;
        if (::fchown(m_fd, original.m_nOwner, original.m_nGroup) == 0)
            return;
        // One owner for every file (FAT, exFAT, some FUSE file systems): nothing to give.
        if (errno == EPERM || errno == EINVAL || errno == EOPNOTSUPP || errno == ENOSYS)
            return;
        ThrowErrno("cannot give the owner of the original to", m_strPath);
    }

    bool TimesShowChanges() override {
        struct statfs sf {};
        if (::fstatfs(m_fd, &sf) != 0)
            return false;
        switch (static_cast<unsigned long>(sf.f_type)) {
        case MSDOS_SUPER_MAGIC:
        case EXFAT_SUPER_MAGIC:
        case FUSE_SUPER_MAGIC:
            return false;
        default:
            return true;
        }
    }

    bool GetFreeSpace(std::uint64_t& nFree) override {
        struct statvfs sv {};
        if (::fstatvfs(m_fd, &sv) != 0)
            return false;
        nFree = static_cast<std::uint64_t>(sv.f_bavail) * static_cast<std::uint64_t>(sv.f_frsize);
        return true;
    }

    void Flush() override {
        if (!FsyncRetrying(m_fd))
            ThrowErrno("cannot flush", m_strPath);
    }

    void Close() override {
        if (m_fd < 0)
            return;
        const int fd = m_fd;
        m_fd = -1;
        // The descriptor is gone after close() whatever it answers, EINTR included.
        if (::close(fd) != 0 && errno != EINTR)
            ThrowErrno("cannot close", m_strPath);
    }

    std::string GetFileName() const override { return LastComponent(m_strPath); }

    void NameAs(const std::string& strPath) override { m_strPath = strPath; }

private:
    enum class CopyWay { DirectSplice, CopyRange, Splice, Buffer };

    static bool IsPipe(int fd) {
        struct stat st {};
        return ::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode);
    }

    // From or into a pipe, without a pipe of our own: bytes moved, 0 at the end, -1 when the
    // way is refused (a terminal, a file opened for appending).
    std::int64_t SpliceDirect(CPosixFile& dest, std::uint64_t nCount) {
        const std::size_t nAsk = static_cast<std::size_t>(std::min<std::uint64_t>(nCount, 1 << 30));
        for (;;) {
            const ssize_t n =
                ::splice(m_fd, nullptr, dest.m_fd, nullptr, nAsk, SPLICE_F_MOVE | SPLICE_F_MORE);
            if (n > 0) {
                m_bWayMoved = true;
                return n;
            }
            if (n == 0)
                return 0;
            if (errno == EINTR)
                continue;
            if (IsRefused(errno))
                return Refuse();
            // One call reads and writes: the reason tells which side failed.
            if (IsWriteFailure(errno) || errno == EPIPE)
                ThrowErrno("cannot write", dest.m_strPath);
            ThrowErrno("cannot read", m_strPath);
        }
    }

    // A way of copying the system refuses for this pair of files (another file system, no
    // support; a sandbox that forbids the call, or a file system of FUSE or of the network that
    // answers it with a reason of its own): worth a step down while it has not moved anything
    // yet. Where the plain read or write is not allowed either, it fails there, naming the file.
    bool IsRefused(int nErrno) const {
        switch (nErrno) {
        case EXDEV:
        case EINVAL:
        case ENOSYS:
        case EOPNOTSUPP:
        case EBADF:
        case EPERM:
        case EACCES:
        case ETXTBSY:
        case ENOTTY:
        case ENOENT:
            return !m_bWayMoved;
        default:
            return false;
        }
    }

    // Bytes copied, 0 at the end, -1 when the way is refused.
    std::int64_t CopyRange(CPosixFile& dest, std::uint64_t nCount) {
        for (;;) {
            const ssize_t n = ::copy_file_range(m_fd, nullptr, dest.m_fd, nullptr,
                                                static_cast<std::size_t>(nCount), 0);
            if (n > 0) {
                m_bWayMoved = true;
                return n;
            }
            // Some file systems answer 0 rather than an error: the next way makes sure.
            if (n == 0)
                return m_bWayMoved ? 0 : Refuse();
            if (errno == EINTR)
                continue;
            if (IsRefused(errno))
                return Refuse();
            // One call reads and writes: the reason tells which side failed.
            if (IsWriteFailure(errno))
                ThrowErrno("cannot write", dest.m_strPath);
            ThrowErrno("cannot copy", m_strPath);
        }
    }

    // Whether a copy from here to dest's position, on a file system found to share blocks of
    // m_nSharedBlock bytes, begins inside a block on either side: nothing of it can be shared.
    bool BeginsInsideABlock(const CPosixFile& dest) const {
        const std::uint64_t nBlock = std::max(m_nSharedBlock, dest.m_nSharedBlock);
        if (nBlock == 0)
            return false;
        const off_t nFrom = ::lseek(m_fd, 0, SEEK_CUR);
        const off_t nTo = ::lseek(dest.m_fd, 0, SEEK_CUR);
        return nFrom >= 0 && nTo >= 0 &&
               (static_cast<std::uint64_t>(nFrom) % nBlock != 0 ||
                static_cast<std::uint64_t>(nTo) % nBlock != 0);
    }

    // Failures that only writing the destination can give: room, quota, size limit.
    static bool IsWriteFailure(int nErrno) {
        return nErrno == ENOSPC || nErrno == EDQUOT || nErrno == EFBIG;
    }

    // Through a pipe: the bytes go from page to page without passing through the program.
    std::int64_t Splice(CPosixFile& dest, std::uint64_t nCount, void* pBuffer,
                        std::size_t nBufferSize) {
        if (!m_pipe.Open())
            return Refuse();
        const std::size_t nAsk =
            static_cast<std::size_t>(std::min<std::uint64_t>(nCount, m_pipe.m_nSize));
        ssize_t nIn = 0;
        do
            nIn = ::splice(m_fd, nullptr, m_pipe.m_fd[1], nullptr, nAsk, SPLICE_F_MOVE);
        while (nIn < 0 && errno == EINTR);
        if (nIn < 0) {
            if (IsRefused(errno))
                return Refuse();
            ThrowErrno("cannot copy", m_strPath);
        }
        if (nIn == 0)
            return m_bWayMoved ? 0 : Refuse();
        std::size_t nLeft = static_cast<std::size_t>(nIn);
        while (nLeft > 0) {
            const ssize_t nOut =
                ::splice(m_pipe.m_fd[0], nullptr, dest.m_fd, nullptr, nLeft, SPLICE_F_MOVE);
            if (nOut > 0) {
                nLeft -= static_cast<std::size_t>(nOut);
                continue;
            }
            if (nOut < 0 && errno == EINTR)
                continue;
            if (nOut < 0 && IsRefused(errno)) {
                // The destination takes no pipe: what the pipe holds goes the plain way.
                while (nLeft > 0) {
                    const std::size_t n =
                        m_pipe.Read(pBuffer, std::min(nLeft, nBufferSize), m_strPath);
                    dest.Write(pBuffer, n);
                    nLeft -= n;
                }
                m_way = CopyWay::Buffer;
                return nIn;
            }
            if (nOut == 0)
                errno = EIO;
            ThrowErrno("cannot write", dest.m_strPath);
        }
        m_bWayMoved = true;
        return nIn;
    }

    std::int64_t Refuse() {
        m_bWayMoved = false;
        return -1;
    }

    // The pipe of the splice, made when first needed, as large as the system lets us make it.
    struct CPipe {
        int m_fd[2] = {-1, -1};
        std::size_t m_nSize = 0;
        bool m_bTried = false;
        ~CPipe() {
            for (const int fd : m_fd)
                if (fd >= 0)
                    ::close(fd);
        }
        bool Open() {
            if (!m_bTried) {
                m_bTried = true;
                if (::pipe2(m_fd, O_CLOEXEC) != 0) {
                    m_fd[0] = m_fd[1] = -1;
                    return false;
                }
                ::fcntl(m_fd[1], F_SETPIPE_SZ, PIPE_SIZE);
                const int nSize = ::fcntl(m_fd[1], F_GETPIPE_SZ);
                m_nSize = nSize > 0 ? static_cast<std::size_t>(nSize) : 65536;
            }
            return m_fd[0] >= 0;
        }
        // Bytes of strSource that were put into the pipe and must come out again.
        std::size_t Read(void* pBuffer, std::size_t nCount, const std::string& strSource) {
            for (;;) {
                const ssize_t n = ::read(m_fd[0], pBuffer, nCount);
                if (n > 0)
                    return static_cast<std::size_t>(n);
                if (n < 0 && errno == EINTR)
                    continue;
                const int nErrno = n < 0 ? errno : EIO;
                throw CFileException("cannot copy '" + strSource +
                                         "' through a pipe: " + ErrnoText(nErrno),
                                     nErrno, strSource);
            }
        }
        static constexpr int PIPE_SIZE = 1 << 20;
    };

    int m_fd;
    std::string m_strPath;
    std::optional<CFileIdentity> m_atOpen;
    std::optional<std::uint64_t> m_nOpenLength;
    // The device the file is on, where the open looked at it.
    std::uint64_t m_nDevice;
    bool m_bDeviceKnown;
    CopyWay m_way = CopyWay::CopyRange;
    bool m_bWayChosen = false;
    // The size of the blocks a copy between this file and another shares, once SharedBlockSize
    // found that it does; 0 otherwise.
    std::uint64_t m_nSharedBlock = 0;
    bool m_bWayMoved = false;
    CPipe m_pipe;
};

class CPosixFileServices final : public IFileServices {
public:
    bool GetStatus(const std::string& strPath, CFileStatus& status) override {
        struct stat st {};
        if (strPath.empty() || ::stat(strPath.c_str(), &st) != 0)
            return false;
        status.m_attributes = AttributesOf(st);
        status.m_nSize = static_cast<std::uint64_t>(st.st_size);
        status.m_bSpecial = !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
        status.m_bStream = S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode);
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

    bool StoresNamesAsGiven() const override { return true; }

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

    bool Exists(const std::string& strPath) override {
        struct stat st {};
        return !strPath.empty() && ::lstat(strPath.c_str(), &st) == 0;
    }

    bool Delete(const std::string& strPath) override {
        struct stat st {};
        if (::lstat(strPath.c_str(), &st) != 0)
            return false;
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return false;
        }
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
        bool bOk = ::fstat(fd, &st) == 0;
        if (bOk && !S_ISREG(st.st_mode)) {
            errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
            bOk = false;
        }
        // O_NONBLOCK stays: on a regular file it changes nothing, and a call to clear it would
        // cost each of thousands of small parts a system call.
        if (!bOk) {
            CloseKeepingErrno(fd);
            return nullptr;
        }
        // A larger read-ahead pays off for a file read from end to end, not for a small one.
        if (st.st_size >= SEQUENTIAL_HINT_SIZE)
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        return std::make_unique<CPosixFile>(fd, strPath, IdentityOf(st));
    }

    std::unique_ptr<CFileHandle> OpenStream(const std::string& strPath) override {
        // A descriptor of our own: closing the stream leaves the program's standard input open.
        const int fd = strPath == STANDARD_STREAM
                           ? ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0)
                           : ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return nullptr;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !(S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode) ||
                                       (NamesStandardInput(strPath) && S_ISREG(st.st_mode)))) {
            if (errno == 0 || S_ISDIR(st.st_mode) || S_ISREG(st.st_mode) || S_ISSOCK(st.st_mode))
                errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
            CloseKeepingErrno(fd);
            return nullptr;
        }
        // A larger pipe lets the writer run ahead while a part is begun or a block hashed.
        if (S_ISFIFO(st.st_mode))
            ::fcntl(fd, F_SETPIPE_SZ, STREAM_PIPE_SIZE);
        return std::make_unique<CPosixFile>(
            fd, strPath == STANDARD_STREAM ? LoadText(IDS_STANDARD_INPUT) : strPath);
    }

    std::unique_ptr<CFileHandle> OpenStandardOutput() override {
        const int fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
        if (fd < 0)
            return nullptr;
        return std::make_unique<CPosixFile>(fd, LoadText(IDS_STANDARD_OUTPUT));
    }

    std::unique_ptr<CFileHandle> CreateWrite(const std::string& strPath,
                                             std::uint32_t nMode) override {
        const int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              static_cast<mode_t>(nMode));
        if (fd < 0)
            return nullptr;
        // Held while it is written: the lock goes with the process, so a file left behind by a
        // run that was killed is one whose lock is free. A file system without locks holds none.
        ::flock(fd, LOCK_EX | LOCK_NB);
        return std::make_unique<CPosixFile>(fd, strPath);
    }

    bool RemoveAbandoned(const std::string& strPath) override {
        const int fd = ::open(strPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat st {};
        struct stat stNamed {};
        // The name must still be that file when it goes, and nobody may hold it.
        const bool bAbandoned = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                                ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                                ::lstat(strPath.c_str(), &stNamed) == 0 &&
                                stNamed.st_dev == st.st_dev && stNamed.st_ino == st.st_ino;
        const bool bRemoved = bAbandoned && ::unlink(strPath.c_str()) == 0;
        CloseKeepingErrno(fd);
        return bRemoved;
    }

    bool Rename(const std::string& strFrom, const std::string& strTo, bool bReplace) override {
        if (bReplace)
            return ::rename(strFrom.c_str(), strTo.c_str()) == 0;
        if (::renameat2(AT_FDCWD, strFrom.c_str(), AT_FDCWD, strTo.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        // A file system without the flag: a second link takes the name only where it is free.
        if (::link(strFrom.c_str(), strTo.c_str()) == 0)
            return ::unlink(strFrom.c_str()) == 0;
        if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
            return false;
        // Nor links (FAT, exFAT): a last look, then the plain rename; only a name made in the
        // moment between the two could be replaced.
        struct stat st {};
        if (::lstat(strTo.c_str(), &st) == 0) {
            errno = EEXIST;
            return false;
        }
        if (errno != ENOENT)
            return false;
        return ::rename(strFrom.c_str(), strTo.c_str()) == 0;
    }

    bool IsSameFile(const std::string& strPath1, const std::string& strPath2) override {
        struct stat st1 {};
        struct stat st2 {};
        if (::stat(strPath1.c_str(), &st1) != 0 || ::stat(strPath2.c_str(), &st2) != 0)
            return false;
        return st1.st_dev == st2.st_dev && st1.st_ino == st2.st_ino;
    }

    bool ListFolder(const std::string& strFolder, std::vector<std::string>& names) override {
        names.clear();
        DIR* pDir = ::opendir(strFolder.empty() ? "." : strFolder.c_str());
        if (!pDir)
            return false;
        errno = 0;
        while (const dirent* pEntry = ::readdir(pDir)) {
            const std::string strName = pEntry->d_name;
            if (strName != "." && strName != "..")
                names.push_back(strName);
            errno = 0;
        }
        const int nErrno = errno;
        ::closedir(pDir);
        errno = nErrno;
        return nErrno == 0;
    }

    bool ReadLink(const std::string& strPath, std::string& strTarget) override {
        std::string strBuffer(PATH_MAX, '\0');
        const ssize_t n = ::readlink(strPath.c_str(), strBuffer.data(), strBuffer.size());
        if (n < 0)
            return false;
        strBuffer.resize(static_cast<std::size_t>(n));
        strTarget = std::move(strBuffer);
        return true;
    }

    bool GetIdentity(const std::string& strPath, CFileIdentity& identity) override {
        struct stat st {};
        if (strPath.empty() || ::stat(strPath.c_str(), &st) != 0)
            return false;
        identity = IdentityOf(st);
        return true;
    }

    bool FlushFolder(const std::string& strFolder, const std::string& strFileInIt) override {
        int fd = ::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            const bool bOk = FsyncRetrying(fd);
            CloseKeepingErrno(fd);
            return bOk;
        }
        if (errno != EACCES && errno != EPERM)
            return false;
        // A folder that may be written but not read cannot be opened to flush its entries:
        // flushing its file system through a file in it forces them to the disk as well.
        fd = ::open(strFileInIt.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            // Not even that file can be read back: everything goes to the disk.
            ::sync();
            return true;
        }
        const bool bOk = ::syncfs(fd) == 0;
        CloseKeepingErrno(fd);
        return bOk;
    }
};

} // namespace

std::string ErrnoText(int nErrno) {
    char buffer[256] = {};
    // The GNU variant: the text may be a constant rather than the buffer.
    return ::strerror_r(nErrno, buffer, sizeof buffer);
}

std::string ErrorDetail(const std::string& strPath, const std::string& strReason) {
    if (strPath.empty() || strReason.empty())
        return strPath + strReason;
    return strPath + ": " + strReason;
}

std::string FolderFailure(IFileServices& files, const std::string& strFolder) {
    std::uint8_t nAttributes = 0;
    int nErrno = 0;
    if (strFolder.empty())
        nErrno = ENOENT;
    else if (!files.GetAttributes(strFolder, nAttributes))
        nErrno = errno;
    else if (!(nAttributes & FILE_ATTR_DIRECTORY))
        nErrno = ENOTDIR;
    else
        return std::string();
    std::string strTarget;
    if (nErrno == ENOTDIR && files.ReadLink(strFolder, strTarget)) {
        // A link that cannot be followed counts as a file for the rest of the program; here the
        // user wants to know where it leads and why it does not.
        CFileStatus status;
        if (!files.GetStatus(strFolder, status))
            nErrno = errno;
        return FormatText(IDS_REASON_LINK_TO, strTarget) + ": " + ErrnoText(nErrno);
    }
    return nErrno ? ErrnoText(nErrno) : std::string();
}

bool IsInSystemFolder(const std::string& strPath) {
    const auto nSlash = strPath.find_last_of('/');
    const std::string strFolder = nSlash == std::string::npos ? "."
                                  : nSlash == 0               ? "/"
                                                              : strPath.substr(0, nSlash);
    char szResolved[PATH_MAX];
    if (::realpath(strFolder.c_str(), szResolved) == nullptr)
        return false;
    const std::string_view strResolved(szResolved);
    return strResolved == "/dev" || strResolved == "/proc" || strResolved.starts_with("/proc/");
}

IFileServices& PosixFileServices() {
    static CPosixFileServices services;
    return services;
}
