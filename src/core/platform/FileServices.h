// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Attribute bits as the task model and the operations look at them.
constexpr std::uint8_t FILE_ATTR_READONLY = 0x01;
constexpr std::uint8_t FILE_ATTR_DIRECTORY = 0x10;

// The permission bits of a new file that copies no other: read and write for all, less the
// umask.
constexpr std::uint32_t FILE_MODE_NEW = 0666;

// The platform's limits: the longest path in bytes and the longest name of one component.
constexpr std::size_t MAX_PATH_LENGTH = PATH_MAX - 1;
constexpr std::size_t MAX_NAME_LENGTH = NAME_MAX;

// The name that stands for standard input where a stream is named, as in other tools.
inline constexpr char STANDARD_STREAM[] = "-";
// "-" or /dev/stdin: standard input whatever it is, a pipe or a file given with <.
inline bool NamesStandardInput(const std::string& strPath) {
    return strPath == STANDARD_STREAM || strPath == "/dev/stdin";
}

// The system's text for an error number (thread-safe).
std::string ErrnoText(int nErrno);
// What an error shows under its text: "path: reason", or whichever of the two there is.
std::string ErrorDetail(const std::string& strPath, const std::string& strReason);

// A read, write, length, flush or close failure of an open file. The worker turns it into the
// generic operation error that names the file and the system's reason.
class CFileException : public std::runtime_error {
public:
    explicit CFileException(const std::string& strWhat, int nErrno = 0, std::string strPath = {})
        : std::runtime_error(strWhat), m_nErrno(nErrno), m_strPath(std::move(strPath)) {}
    int GetErrno() const { return m_nErrno; }
    // The path of the file, empty where it is not known.
    const std::string& GetPath() const { return m_strPath; }

private:
    int m_nErrno;
    std::string m_strPath;
};

struct CFileStatus {
    std::uint8_t m_attributes = 0; // directory, read-only
    std::uint64_t m_nSize = 0;
    // Neither a regular file nor a folder (a pipe, a socket, a device), after following links.
    bool m_bSpecial = false;
    // Of those, a pipe or a character device: bytes that arrive until their end, with no length.
    bool m_bStream = false;
};

// What tells one file from another and shows whether its content may have changed.
struct CFileIdentity {
    std::uint64_t m_nDevice = 0;
    std::uint64_t m_nInode = 0;
    std::uint64_t m_nSize = 0;
    std::int64_t m_nModified = 0; // modification time, nanoseconds
    std::int64_t m_nChanged = 0;  // change time, nanoseconds
    std::uint32_t m_nMode = 0;    // permission bits, set-id bits included
    std::uint32_t m_nOwner = 0;   // user and group that own the file
    std::uint32_t m_nGroup = 0;
    bool IsSameFile(const CFileIdentity& other) const {
        return m_nDevice == other.m_nDevice && m_nInode == other.m_nInode;
    }
    // Same length and times as other: rewritten in place at the same length, even within the
    // same second, the times tell.
    bool IsUnchangedFrom(const CFileIdentity& other) const {
        return m_nSize == other.m_nSize && m_nModified == other.m_nModified &&
               m_nChanged == other.m_nChanged;
    }
};

// An open file. Closing happens on destruction too, so an exception that leaves an operation
// closes what it had open; only an explicit Close reports a failure.
class CFileHandle {
public:
    virtual ~CFileHandle() = default;
    // Bytes read, at most nCount, 0 at the end of the file. Throws CFileException.
    virtual std::size_t Read(void* pBuffer, std::size_t nCount) = 0;
    // Writes all nCount bytes or throws CFileException.
    virtual void Write(const void* pBuffer, std::size_t nCount) = 0;
    virtual std::uint64_t GetLength() = 0;
    // Whether the bytes of a file read or copied can be read again where they lie (ReadAt,
    // GetPosition), without moving its position: a copy the kernel makes is then hashed beside
    // it by reading what it moved.
    virtual bool CanReadAgain() const { return false; }
    // Bytes read from nOffset, at most nCount, 0 at the end; the position stays. Throws
    // CFileException.
    virtual std::size_t ReadAt(void* pBuffer, std::size_t nCount, std::uint64_t nOffset) {
        (void)pBuffer;
        (void)nCount;
        (void)nOffset;
        throw CFileException("cannot read again '" + GetFileName() + "'", 0);
    }
    // Where the next read or copy begins. Throws CFileException.
    virtual std::uint64_t GetPosition() {
        throw CFileException("cannot tell the position in '" + GetFileName() + "'", 0);
    }
    // Device, inode, length and times of the open file; once bytes have been read or copied
    // from it, as they are now. Throws CFileException.
    virtual CFileIdentity GetIdentity() = 0;
    // Run as root over another user's file, a file written from it is that user's, as `cp -p`
    // makes it: a new file takes the owner and group of original before its first byte. An
    // ordinary user's files are that user's anyway. A file system that keeps one owner for all
    // its files (FAT) is left to do so. Throws CFileException.
    virtual void TakeOwnerOf(const CFileIdentity& /*original*/) {}
    // Whether the file's times show every change of its bytes. FAT keeps the modification time
    // in steps of 2 seconds and no change time, exFAT has no change time, and FUSE file systems
    // (FAT, exFAT and NTFS among them) may move neither on a write: there only the bytes read
    // again tell.
    virtual bool TimesShowChanges() { return true; }
    // Bytes available to the caller on the volume the file is on; false, with errno, when it
    // cannot be measured.
    virtual bool GetFreeSpace(std::uint64_t& nFree) = 0;
    // Moves nCount bytes from this file's position to dest's, in as few calls as the system
    // allows; fewer only where this file ends first. Where the system cannot copy between the
    // two files itself, the bytes go through pBuffer (nBufferSize bytes). The bytes moved, 0 at
    // the end. Throws CFileException.
    virtual std::uint64_t CopyTo(CFileHandle& dest, std::uint64_t nCount, void* pBuffer,
                                 std::size_t nBufferSize) {
        return CopyThroughBuffer(dest, nCount, pBuffer, nBufferSize);
    }
    // True when the file's file system keeps every file's length as what it holds (the disk's
    // and memory's file systems), so that past its length a read finds nothing unless the file
    // was changed, which its identity then shows; false for the files of /proc and /sys, whose
    // lengths say nothing, and wherever it cannot tell.
    virtual bool IsLengthTrue() { return false; }
    // The size of the blocks that a copy from source into this file shares with source rather
    // than writing them (both on one file system that clones blocks, as XFS and btrfs do); 0
    // where the copy writes every byte. Changes neither file.
    virtual std::uint64_t SharedBlockSize(CFileHandle& source) {
        (void)source;
        return 0;
    }
    // Bytes the file system holds for this file past its end (XFS reserves ahead of a file that is
    // being written); the file grows into them without taking free space. 0 where it cannot tell.
    virtual std::uint64_t GetReservedBeyondEnd() { return 0; }
    // Takes the file's exclusive advisory lock without waiting, held while it stays open: false
    // when another open file holds it. Tells a file that a run is writing from one left behind.
    virtual bool TryLock() { return true; }
    // Starts writing what was written so far to the disk, without waiting for it; a later Flush
    // then finds little left to do.
    virtual void StartFlush() {}
    // Forces the written data to the disk; throws CFileException.
    virtual void Flush() = 0;
    // Throws CFileException when the system reports a failure while closing.
    virtual void Close() = 0;
    // The last component of the path the file was opened with.
    virtual std::string GetFileName() const = 0;
    // A file written under a hidden name speaks of strPath, the name it takes once complete:
    // its failures name the file the user knows, before and after it took that name.
    virtual void NameAs(const std::string& /*strPath*/) {}

protected:
    // The copy through user space: reads and writes of up to nBufferSize bytes.
    std::uint64_t CopyThroughBuffer(CFileHandle& dest, std::uint64_t nCount, void* pBuffer,
                                    std::size_t nBufferSize) {
        std::uint64_t nDone = 0;
        while (nDone < nCount) {
            const std::size_t nAsk =
                static_cast<std::size_t>(std::min<std::uint64_t>(nCount - nDone, nBufferSize));
            const std::size_t n = Read(pBuffer, nAsk);
            if (n == 0)
                break;
            dest.Write(pBuffer, n);
            nDone += n;
        }
        return nDone;
    }
};

// The file system as the task model and the operations use it, handed to them with the task set
// and the run. One POSIX implementation; tests hand a fault-injecting one that wraps it. A call
// that fails leaves the system's reason in errno.
class IFileServices {
public:
    virtual ~IFileServices() = default;

    // Succeeds exactly when the path names an existing file or folder.
    virtual bool GetStatus(const std::string& strPath, CFileStatus& status) = 0;
    // The last path component as the file system stores it.
    virtual bool GetStoredName(const std::string& strPath, std::string& strName) = 0;
    // True when the stored name of an existing file is always the last component as given:
    // asking for it then tells nothing that the path check does not.
    virtual bool StoresNamesAsGiven() const { return false; }
    // Fails for a missing path.
    virtual bool GetAttributes(const std::string& strPath, std::uint8_t& nAttributes) = 0;
    // Whether anything takes the name: a file, a folder, a link (one that leads nowhere too), as
    // GetAttributes finds; in one look where the system allows.
    virtual bool Exists(const std::string& strPath) {
        std::uint8_t nAttributes = 0;
        return GetAttributes(strPath, nAttributes);
    }
    // Removes a file; a folder cannot be deleted.
    virtual bool Delete(const std::string& strPath) = 0;
    // Bytes available to the caller on the volume of the folder.
    virtual bool GetFreeSpace(const std::string& strFolder, std::uint64_t& nFree) = 0;
    // Null when the file cannot be opened.
    virtual std::unique_ptr<CFileHandle> OpenRead(const std::string& strPath) = 0;
    // A stream to read until its end, with no length known ahead: standard input for "-",
    // otherwise the pipe or character device at strPath (a named pipe waits here for its
    // writer). Null, with errno, when it cannot be opened or is no stream.
    virtual std::unique_ptr<CFileHandle> OpenStream(const std::string& strPath) {
        static_cast<void>(strPath);
        errno = ENOSYS;
        return nullptr;
    }
    // The program's standard output, to write a join onto; null, with errno, when it is closed.
    virtual std::unique_ptr<CFileHandle> OpenStandardOutput() {
        errno = ENOSYS;
        return nullptr;
    }
    // A new, empty file with the permission bits nMode (less the umask; never wider, not even
    // for a moment); null when it cannot be created, also when the name exists meanwhile or is
    // a symbolic link.
    virtual std::unique_ptr<CFileHandle> CreateWrite(const std::string& strPath,
                                                     std::uint32_t nMode = FILE_MODE_NEW) = 0;
    // Gives the file strFrom the path strTo in the same folder. With bReplace a file of that
    // name is replaced in one step; without it nothing is replaced: an existing name fails with
    // EEXIST, also where the file system cannot say so in one call (a second link, then the
    // first removed; where there are no links either, a last look before a plain rename). Where
    // that takes two steps and the second fails, it fails with both paths naming the file.
    virtual bool Rename(const std::string& strFrom, const std::string& strTo, bool bReplace) = 0;
    // True when both paths exist and name the same file (device and inode).
    virtual bool IsSameFile(const std::string& strPath1, const std::string& strPath2) = 0;
    // True when the path is a symbolic link, with what it points to in strTarget.
    virtual bool ReadLink(const std::string& strPath, std::string& strTarget) = 0;
    // What the path names now, after following links.
    virtual bool GetIdentity(const std::string& strPath, CFileIdentity& identity) = 0;
    // Forces the folder's entries (new and removed names) to the disk. A folder that cannot be
    // opened (written but not read) is flushed with its whole file system, through strFileInIt,
    // a file that this run wrote there.
    virtual bool FlushFolder(const std::string& strFolder, const std::string& strFileInIt) = 0;
    // Removes the file at strPath when no run has it open for writing any more: a file that a
    // killed run was writing under a hidden name. False, leaving it, when there is none, it is
    // no regular file, or a running program still writes it (each created file is held so, until
    // it is closed).
    virtual bool RemoveAbandoned(const std::string& /*strPath*/) { return false; }
    // The names in the folder ("." and ".." left out), in the order the file system gives them;
    // false, with errno, when it cannot be read. One read of the folder where looking up names
    // one by one would take a call for each.
    virtual bool ListFolder(const std::string& strFolder, std::vector<std::string>& names) = 0;
};

// The bits of nMode that a file copying another takes: its permissions, never the set-user and
// set-group ones (a part that runs as its owner would be a new way in).
constexpr std::uint32_t CopiedMode(std::uint32_t nMode) {
    return nMode & 0777;
}

// The room that nCount bytes copied from offset nFrom of one file to offset nTo of another take
// where the file system shares whole blocks of nBlock bytes (0: it shares none). The kernel's
// copy shares the blocks of a span only where both offsets begin a block, and writes its partial
// last block; elsewhere it writes every byte. Whole blocks, since that is what writing takes.
constexpr std::uint64_t UnsharedRoom(std::uint64_t nFrom, std::uint64_t nTo, std::uint64_t nCount,
                                     std::uint64_t nBlock) {
    if (nBlock == 0)
        return nCount;
    const std::uint64_t nTail = nCount % nBlock;
    if (nFrom % nBlock == 0 && nTo % nBlock == 0)
        return nTail ? nBlock : 0;
    // A span that begins inside a block ends in one more block than its length fills.
    return (nCount - nTail) + (nTail ? nBlock : 0) + nBlock;
}

// Why strFolder is no folder to write into (a missing name, a file, a link that leads nowhere
// or in a circle, with what it points to); empty when it is an existing folder.
std::string FolderFailure(IFileServices& files, const std::string& strFolder);

// strPath lies in /dev or in /proc, after following the links of its folders (/dev/fd leads
// into /proc): names of standard input and of the system's own files, not files in a folder.
// /dev/shm and other folders below /dev hold files like any other.
bool IsInSystemFolder(const std::string& strPath);

// The POSIX implementation: what a run works on, and what fault-injecting implementations wrap.
IFileServices& PosixFileServices();
