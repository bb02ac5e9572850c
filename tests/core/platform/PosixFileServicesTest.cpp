// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileServices.h"

#include "support/LoopMount.h"
#include "support/MountedImage.h"
#include "support/OrdinaryUser.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <deque>
#include <dlfcn.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The system calls of this test program that a test can answer in place of the system, as a
// signal (EINTR), a full disk or a file system that moves nothing would.
enum StandInCall {
    CALL_FSYNC,
    CALL_COPY_RANGE,
    CALL_SPLICE,
    CALL_READ,
    CALL_SYNCFS,
    CALL_CLOSE,
    CALL_COUNT
};

// An answer: -1 with the error number, or 0 when nErrno is 0.
std::mutex g_standInLock;
std::deque<int> g_answers[CALL_COUNT];
int g_nCalls[CALL_COUNT] = {};

// The answers still to be given to calls of that kind, one per call; the system answers the rest.
void AnswerNext(StandInCall call, std::deque<int> answers) {
    const std::lock_guard<std::mutex> lock(g_standInLock);
    g_answers[call] = std::move(answers);
    g_nCalls[call] = 0;
}

std::size_t AnswersLeft(StandInCall call) {
    const std::lock_guard<std::mutex> lock(g_standInLock);
    return g_answers[call].size();
}

int Calls(StandInCall call) {
    const std::lock_guard<std::mutex> lock(g_standInLock);
    return g_nCalls[call];
}

// True, with the result in nResult and errno set, when the test answers this call.
bool Answered(StandInCall call, long& nResult) {
    const std::lock_guard<std::mutex> lock(g_standInLock);
    ++g_nCalls[call];
    if (g_answers[call].empty())
        return false;
    const int nErrno = g_answers[call].front();
    g_answers[call].pop_front();
    nResult = nErrno ? -1 : 0;
    if (nErrno)
        errno = nErrno;
    return true;
}

template <class F> F Real(const char* pszName) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, pszName));
}

} // namespace

// Every call of these in this test program comes here first; the system's follows unless the
// test answers it.
extern "C" int fsync(int fd) {
    static const auto pfnReal = Real<int (*)(int)>("fsync");
    long nResult = 0;
    return Answered(CALL_FSYNC, nResult) ? static_cast<int>(nResult) : pfnReal(fd);
}

extern "C" ssize_t copy_file_range(int fdIn, off64_t* pOffIn, int fdOut, off64_t* pOffOut,
                                   size_t nLength, unsigned int nFlags) {
    static const auto pfnReal =
        Real<ssize_t (*)(int, off64_t*, int, off64_t*, size_t, unsigned int)>("copy_file_range");
    long nResult = 0;
    return Answered(CALL_COPY_RANGE, nResult)
               ? nResult
               : pfnReal(fdIn, pOffIn, fdOut, pOffOut, nLength, nFlags);
}

extern "C" ssize_t splice(int fdIn, off64_t* pOffIn, int fdOut, off64_t* pOffOut, size_t nLength,
                          unsigned int nFlags) {
    static const auto pfnReal =
        Real<ssize_t (*)(int, off64_t*, int, off64_t*, size_t, unsigned int)>("splice");
    long nResult = 0;
    return Answered(CALL_SPLICE, nResult) ? nResult
                                          : pfnReal(fdIn, pOffIn, fdOut, pOffOut, nLength, nFlags);
}

extern "C" ssize_t read(int fd, void* pBuffer, size_t nCount) {
    static const auto pfnReal = Real<ssize_t (*)(int, void*, size_t)>("read");
    long nResult = 0;
    return Answered(CALL_READ, nResult) ? nResult : pfnReal(fd, pBuffer, nCount);
}

// A close that the test answers still closes: the system reports a write that failed late (NFS,
// a full quota) in the answer of a close that did its work.
extern "C" int close(int fd) {
    static const auto pfnReal = Real<int (*)(int)>("close");
    long nResult = 0;
    if (!Answered(CALL_CLOSE, nResult))
        return pfnReal(fd);
    const int nErrno = errno;
    pfnReal(fd);
    errno = nErrno;
    return static_cast<int>(nResult);
}

extern "C" int syncfs(int fd) noexcept {
    static const auto pfnReal = Real<int (*)(int)>("syncfs");
    long nResult = 0;
    return Answered(CALL_SYNCFS, nResult) ? static_cast<int>(nResult) : pfnReal(fd);
}

namespace {

// Writes a file anywhere (CTempDir writes into its own folder).
std::string WriteFile(const std::string& strPath, const std::string& strBytes) {
    const int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(fd, strBytes.data(), strBytes.size());
        ::close(fd);
    }
    return strPath;
}

mode_t ModeOf(const std::string& strPath) {
    struct stat st {};
    ::lstat(strPath.c_str(), &st);
    return st.st_mode & 07777;
}

} // namespace

TEST(PosixFileServicesTest, AttributesAndStatus) {
    CTempDir dir;
    IFileServices& files = PosixFileServices();
    const std::string strFile = dir.Write("f", "12345");
    const std::string strFolder = dir.MakeFolder("d");
    ::chmod(strFile.c_str(), 0444);
    ::symlink((dir / "nowhere").c_str(), (dir / "dangling").c_str());

    std::uint8_t nAttributes = 0xFF;
    ASSERT_TRUE(files.GetAttributes(strFile, nAttributes));
    EXPECT_EQ(nAttributes, FILE_ATTR_READONLY);
    ASSERT_TRUE(files.GetAttributes(strFolder, nAttributes));
    EXPECT_EQ(nAttributes, FILE_ATTR_DIRECTORY);
    // A dangling link still takes its name.
    ASSERT_TRUE(files.GetAttributes(dir / "dangling", nAttributes));
    EXPECT_EQ(nAttributes, 0);
    EXPECT_FALSE(files.GetAttributes(dir / "missing", nAttributes));
    EXPECT_FALSE(files.GetAttributes("", nAttributes));

    CFileStatus status;
    ASSERT_TRUE(files.GetStatus(strFile, status));
    EXPECT_EQ(status.m_nSize, 5u);
    EXPECT_FALSE(files.GetStatus(dir / "dangling", status));

    std::string strName;
    ASSERT_TRUE(files.GetStoredName(strFile, strName));
    EXPECT_EQ(strName, "f");
    EXPECT_FALSE(files.GetStoredName(dir / "missing", strName));
}

TEST(PosixFileServicesTest, DeleteAndCreate) {
    CTempDir dir;
    IFileServices& files = PosixFileServices();
    const std::string strFolder = dir.MakeFolder("d");
    EXPECT_FALSE(files.Delete(strFolder));
    EXPECT_TRUE(CTempDir::Exists(strFolder));
    EXPECT_FALSE(files.Delete(dir / "missing"));

    const std::string strFile = dir.Write("f", "old");
    EXPECT_EQ(files.CreateWrite(strFile), nullptr);
    EXPECT_EQ(CTempDir::Read(strFile), "old");
    const std::string strTarget = dir.Write("target", "precious");
    ::symlink(strTarget.c_str(), (dir / "link").c_str());
    ::symlink((dir / "nowhere").c_str(), (dir / "dangling").c_str());
    EXPECT_EQ(files.CreateWrite(dir / "link"), nullptr);
    EXPECT_EQ(files.CreateWrite(dir / "dangling"), nullptr);
    EXPECT_FALSE(CTempDir::Exists(dir / "nowhere"));
    EXPECT_EQ(CTempDir::Read(strTarget), "precious");

    EXPECT_TRUE(files.Delete(strFile));
    auto pFile = files.CreateWrite(strFile);
    ASSERT_NE(pFile, nullptr);
    pFile->Write("new", 3);
    pFile->Flush();
    pFile->Close();
    EXPECT_EQ(CTempDir::Read(strFile), "new");
    EXPECT_EQ(pFile->GetFileName(), "f");
}

TEST(PosixFileServicesTest, OpenReadTakesRegularFilesOnly) {
    CTempDir dir;
    IFileServices& files = PosixFileServices();
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(files.OpenRead(dir / "pipe"), nullptr);
    EXPECT_EQ(files.OpenRead(dir.MakeFolder("d")), nullptr);
    EXPECT_EQ(files.OpenRead(dir / "missing"), nullptr);
    auto pFile = files.OpenRead(dir.Write("f", "abc"));
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pFile->GetLength(), 3u);
    char buffer[8];
    EXPECT_EQ(pFile->Read(buffer, sizeof buffer), 3u);
    EXPECT_EQ(pFile->Read(buffer, sizeof buffer), 0u);
    EXPECT_THROW(pFile->Write("x", 1), CFileException);
}

// The length of a file on the disk's or memory's file systems is what a read gives; that of a
// file of /proc or /sys says nothing (0 or a page), and only a read past it tells.
TEST(PosixFileServicesTest, WhereAFilesLengthIsTrue) {
    CTempDir dir;
    IFileServices& files = PosixFileServices();
    std::vector<std::pair<std::string, bool>> rows{
        {dir.Write("f", "abc"), true},
        {"/proc/self/status", false},
        {"/sys/kernel/mm/transparent_hugepage/enabled", false}};
    if (::access("/dev/shm", W_OK) == 0)
        rows.emplace_back(WriteFile("/dev/shm/quarvel-length-" + std::to_string(::getpid()), "ab"),
                          true);
    for (const auto& [strPath, bTrue] : rows) {
        SCOPED_TRACE(strPath);
        auto pFile = files.OpenRead(strPath);
        // The file of /dev/shm goes at once; the open file stays.
        if (strPath.rfind("/dev/shm/", 0) == 0)
            ::unlink(strPath.c_str());
        if (!pFile && !bTrue)
            continue;
        ASSERT_NE(pFile, nullptr);
        EXPECT_EQ(pFile->IsLengthTrue(), bTrue);
        // Asked again, of the same device: the answer kept.
        EXPECT_EQ(pFile->IsLengthTrue(), bTrue);
    }
    // A file opened to be written is looked at when asked.
    auto pWritten = files.CreateWrite(dir / "written");
    ASSERT_NE(pWritten, nullptr);
    EXPECT_TRUE(pWritten->IsLengthTrue());
}

// A file that grows while it is read is seen to have changed: once bytes have been read or
// copied from it, its identity is a new look, never the one taken at the open.
TEST(PosixFileServicesTest, IdentityAfterReadingIsANewLook) {
    CTempDir dir;
    IFileServices& files = PosixFileServices();
    const std::string strFile = dir.Write("f", "abc");
    const std::string strDest = dir / "copy";
    for (const bool bCopy : {false, true}) {
        SCOPED_TRACE(bCopy ? "copy" : "read");
        ::unlink(strDest.c_str());
        ASSERT_EQ(::truncate(strFile.c_str(), 3), 0);
        auto pFile = files.OpenRead(strFile);
        ASSERT_NE(pFile, nullptr);
        const CFileIdentity atOpen = pFile->GetIdentity();
        EXPECT_EQ(atOpen.m_nSize, 3u);
        char buffer[8];
        if (bCopy) {
            auto pOut = files.CreateWrite(strDest);
            ASSERT_NE(pOut, nullptr);
            EXPECT_EQ(pFile->CopyTo(*pOut, 3, buffer, sizeof buffer), 3u);
        } else {
            EXPECT_EQ(pFile->Read(buffer, 3), 3u);
        }
        ASSERT_EQ(::truncate(strFile.c_str(), 5), 0);
        const CFileIdentity now = pFile->GetIdentity();
        EXPECT_TRUE(now.IsSameFile(atOpen));
        EXPECT_EQ(now.m_nSize, 5u);
    }
}

TEST(PosixFileServicesTest, SameFileAndFreeSpace) {
    CTempDir dir;
    IFileServices& files = PosixFileServices();
    const std::string strFile = dir.Write("f", "x");
    ::link(strFile.c_str(), (dir / "hard").c_str());
    ::symlink(strFile.c_str(), (dir / "soft").c_str());
    EXPECT_TRUE(files.IsSameFile(strFile, dir / "hard"));
    EXPECT_TRUE(files.IsSameFile(strFile, dir / "soft"));
    EXPECT_FALSE(files.IsSameFile(strFile, dir.Write("g", "x")));
    EXPECT_FALSE(files.IsSameFile(strFile, dir / "missing"));

    std::uint64_t nFree = 0;
    EXPECT_TRUE(files.GetFreeSpace(dir.Path(), nFree));
    EXPECT_GT(nFree, 0u);
    EXPECT_FALSE(files.GetFreeSpace(dir / "missing", nFree));
    // An open file measures the volume it is on: the folder's.
    auto pOpen = files.CreateWrite(dir / "open");
    ASSERT_NE(pOpen, nullptr);
    std::uint64_t nThroughFile = 0;
    EXPECT_TRUE(pOpen->GetFreeSpace(nThroughFile));
    ASSERT_TRUE(files.GetFreeSpace(dir.Path(), nFree));
    EXPECT_LT(nThroughFile > nFree ? nThroughFile - nFree : nFree - nThroughFile, 64u << 20);
    pOpen->Close();
    EXPECT_TRUE(files.FlushFolder(dir.Path(), strFile));
    EXPECT_FALSE(files.FlushFolder(strFile, strFile));
}

// The copy between two files gives the same bytes whichever way they move: in the kernel within
// a file system, through a pipe or the buffer between two, and through the buffer where the
// kernel refuses both of its ways. Each call moves what it was asked for, in one go, up to the
// end of the source.
TEST(PosixFileServicesTest, CopyToWithinAndAcrossFileSystems) {
    CTempDir dir;
    IFileServices& files = PosixFileServices();
    const std::string strSource = dir.WriteRandom("src", 300000);
    const std::string strBytes = CTempDir::Read(strSource);
    std::vector<std::string> folders{dir.Path()};
    struct stat stShm {
    }, stTmp{};
    if (::stat("/dev/shm", &stShm) == 0 && ::access("/dev/shm", W_OK) == 0 &&
        ::stat(dir.Path().c_str(), &stTmp) == 0 && stShm.st_dev != stTmp.st_dev)
        folders.push_back("/dev/shm");
    // Bytes asked for in each call, and whether the kernel refuses its ways at the first.
    const std::pair<std::vector<std::uint64_t>, bool> plans[] = {
        {{300000}, false},
        {{100000, 150000, 60000}, false},
        {{70000, 70000, 1000000}, true},
    };
    for (const auto& strFolder : folders) {
        for (const auto& [plan, bRefused] : plans) {
            SCOPED_TRACE(strFolder + " " + std::to_string(plan.size()));
            const std::string strDest = strFolder + "/quarvel-copy-" + std::to_string(::getpid());
            ::unlink(strDest.c_str());
            auto pIn = files.OpenRead(strSource);
            auto pOut = files.CreateWrite(strDest);
            ASSERT_NE(pOut, nullptr);
            if (bRefused) {
                AnswerNext(CALL_COPY_RANGE, {EXDEV});
                AnswerNext(CALL_SPLICE, {EINVAL});
            }
            const int nReadsBefore = Calls(CALL_READ);
            char buffer[32768];
            std::uint64_t nTotal = 0;
            for (const std::uint64_t nAsk : plan) {
                const std::uint64_t n = pIn->CopyTo(*pOut, nAsk, buffer, sizeof buffer);
                EXPECT_EQ(n, std::min<std::uint64_t>(nAsk, 300000 - nTotal));
                nTotal += n;
            }
            EXPECT_EQ(pIn->CopyTo(*pOut, 10, buffer, sizeof buffer), 0u);
            const int nReads = Calls(CALL_READ) - nReadsBefore;
            pOut->StartFlush();
            pOut->Close();
            EXPECT_EQ(nTotal, 300000u);
            EXPECT_TRUE(CTempDir::Read(strDest) == strBytes);
            if (bRefused) {
                EXPECT_EQ(AnswersLeft(CALL_COPY_RANGE) + AnswersLeft(CALL_SPLICE), 0u);
                EXPECT_GE(nReads, 300000 / 32768) << "the bytes went through the buffer";
            }
            ::unlink(strDest.c_str());
        }
    }
}

// The real write path under a file-size limit: the system takes part of a block, then refuses
// the rest; the write reports that as a failure with the file and the system's reason, never
// as a complete write. The limit is set in a child process, with SIGXFSZ ignored so that the
// refusal comes back as EFBIG.
TEST(PosixFileServicesTest, ShortWriteUnderAFileSizeLimit) {
    CTempDir dir;
    const std::string strFile = dir / "limited";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit = {100, 100};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(2);
        auto pFile = PosixFileServices().CreateWrite(strFile);
        if (!pFile)
            ::_exit(3);
        const std::string strBlock(250, 'x');
        try {
            pFile->Write(strBlock.data(), strBlock.size());
        } catch (const CFileException& exception) {
            ::_exit(exception.GetErrno() == EFBIG && exception.GetPath() == strFile ? 0 : 4);
        }
        ::_exit(5);
    }
    int nStatus = 0;
    ASSERT_EQ(::waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0);
    EXPECT_EQ(CTempDir::Read(strFile), std::string(100, 'x'));
}

// A flush that a signal interrupts is made again: the data and the folder's entries still reach
// the disk, and nothing fails.
TEST(PosixFileServicesTest, InterruptedFlushIsRetried) {
    CTempDir dir;
    IFileServices& files = PosixFileServices();
    auto pFile = files.CreateWrite(dir / "f");
    ASSERT_NE(pFile, nullptr);
    pFile->Write("abc", 3);
    AnswerNext(CALL_FSYNC, {EINTR, EINTR});
    EXPECT_NO_THROW(pFile->Flush());
    EXPECT_EQ(AnswersLeft(CALL_FSYNC), 0u);
    pFile->Close();
    AnswerNext(CALL_FSYNC, {EINTR, EINTR});
    EXPECT_TRUE(files.FlushFolder(dir.Path(), dir / "f"));
    EXPECT_EQ(AnswersLeft(CALL_FSYNC), 0u);
}

// The copy's answers from the system: an interrupted call is made again, a call that moves
// nothing at first is a way to step down from, and a failure names the file whose side failed
// (the destination for room, quota and size; the source otherwise).
TEST(PosixFileServicesTest, CopyToAnswersOfTheSystem) {
    CTempDir dir;
    IFileServices& files = PosixFileServices();
    const std::string strSource = dir.WriteRandom("src", 200000);
    const std::string strBytes = CTempDir::Read(strSource);
    const std::string strDest = dir / "dest";
    const struct {
        const char* m_pszName;
        std::vector<std::pair<StandInCall, std::deque<int>>> m_answers;
        int m_nErrno; // 0: the copy succeeds
        bool m_bDestFails;
    } cases[] = {
        {"copy_file_range interrupted", {{CALL_COPY_RANGE, {EINTR, EINTR}}}, 0, false},
        {"copy_file_range moves nothing", {{CALL_COPY_RANGE, {0}}}, 0, false},
        {"splice interrupted",
         {{CALL_COPY_RANGE, {EXDEV}}, {CALL_SPLICE, {EINTR, EINTR}}},
         0,
         false},
        {"splice moves nothing", {{CALL_COPY_RANGE, {EXDEV}}, {CALL_SPLICE, {0}}}, 0, false},
        {"read interrupted",
         {{CALL_COPY_RANGE, {EXDEV}}, {CALL_SPLICE, {EINVAL}}, {CALL_READ, {EINTR, EINTR}}},
         0,
         false},
        {"no room", {{CALL_COPY_RANGE, {ENOSPC}}}, ENOSPC, true},
        {"no quota", {{CALL_COPY_RANGE, {EDQUOT}}}, EDQUOT, true},
        {"too large", {{CALL_COPY_RANGE, {EFBIG}}}, EFBIG, true},
        {"read error", {{CALL_COPY_RANGE, {EIO}}}, EIO, false},
        {"read error through the buffer",
         {{CALL_COPY_RANGE, {EXDEV}}, {CALL_SPLICE, {EINVAL}}, {CALL_READ, {EIO}}},
         EIO,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pszName);
        ::unlink(strDest.c_str());
        auto pIn = files.OpenRead(strSource);
        auto pOut = files.CreateWrite(strDest);
        ASSERT_NE(pOut, nullptr);
        char buffer[32768];
        for (const auto& [call, answers] : c.m_answers)
            AnswerNext(call, answers);
        try {
            EXPECT_EQ(pIn->CopyTo(*pOut, 200000, buffer, sizeof buffer), 200000u);
            EXPECT_EQ(c.m_nErrno, 0) << "no failure";
            pOut->Close();
            EXPECT_TRUE(CTempDir::Read(strDest) == strBytes);
        } catch (const CFileException& exception) {
            EXPECT_EQ(exception.GetErrno(), c.m_nErrno) << exception.what();
            EXPECT_EQ(exception.GetPath(), c.m_bDestFails ? strDest : strSource);
        }
        for (const auto& [call, answers] : c.m_answers) {
            EXPECT_EQ(AnswersLeft(call), 0u) << call;
            AnswerNext(call, {});
        }
    }
}

// A folder that may be written but not read cannot be opened to flush its entries: its whole
// file system is flushed, through a file the run wrote there, and a failure of that is
// reported. Run in a child process, as a user who may not read the folder.
TEST(PosixFileServicesTest, FolderThatCannotBeReadIsFlushedWithItsFileSystem) {
    CTempDir dir;
    const std::string strFolder = dir.MakeFolder("drop");
    ASSERT_EQ(::chmod(strFolder.c_str(), 0333), 0);
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (!BecomeOrdinaryUser())
            ::_exit(2);
        const std::string strFile = strFolder + "/part";
        auto pFile = PosixFileServices().CreateWrite(strFile);
        if (!pFile || ::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY) >= 0)
            ::_exit(3);
        pFile->Close();
        AnswerNext(CALL_SYNCFS, {});
        AnswerNext(CALL_FSYNC, {});
        if (!PosixFileServices().FlushFolder(strFolder, strFile) || Calls(CALL_SYNCFS) != 1)
            ::_exit(4);
        AnswerNext(CALL_SYNCFS, {EIO});
        if (PosixFileServices().FlushFolder(strFolder, strFile) || errno != EIO)
            ::_exit(5);
        ::_exit(0);
    }
    int nStatus = 0;
    ASSERT_EQ(::waitpid(pid, &nStatus, 0), pid);
    ::chmod(strFolder.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0);
}

// A new file is created with the permission bits asked for, less the umask, from its first
// moment; a read-only mode still lets the creator write it. The identity carries the bits.
TEST(PosixFileServicesTest, CreateWriteTakesTheModeLessTheUmask) {
    CTempDir dir;
    IFileServices& files = PosixFileServices();
    const struct {
        std::uint32_t m_nMode;
        mode_t m_nUmask;
        mode_t m_nExpected;
    } cases[] = {
        {0600, 022, 0600}, {0644, 022, 0644}, {0666, 077, 0600},
        {0444, 022, 0444}, {0640, 027, 0640}, {FILE_MODE_NEW, 022, 0644},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_nMode);
        const std::string strFile = dir / "f";
        ::unlink(strFile.c_str());
        const mode_t nOld = ::umask(c.m_nUmask);
        auto pFile = files.CreateWrite(strFile, c.m_nMode);
        ::umask(nOld);
        ASSERT_NE(pFile, nullptr);
        EXPECT_EQ(ModeOf(strFile), c.m_nExpected);
        pFile->Write("x", 1);
        pFile->Close();
        CFileIdentity identity;
        ASSERT_TRUE(files.GetIdentity(strFile, identity));
        EXPECT_EQ(identity.m_nMode, c.m_nExpected);
    }
    EXPECT_EQ(CopiedMode(04755), 0755u);
    EXPECT_EQ(CopiedMode(02640), 0640u);
}

// A rename that was not allowed to replace leaves a name that appeared meanwhile as it is; one
// that was replaces it in one step.
namespace {
void RenameInFolder(const std::string& strFolder);
} // namespace

TEST(PosixFileServicesTest, RenameReplacesOnlyWhenAllowed) {
    CTempDir local;
    // Also where the file system has neither the flag nor links (FAT): the last look keeps the
    // name that is there.
    const CMountedImage fat("vfat");
    for (const std::string& strFolder : {local.Path(), fat.Path()}) {
        if (strFolder.empty())
            continue;
        SCOPED_TRACE(strFolder);
        RenameInFolder(strFolder);
    }
}

namespace {

void RenameInFolder(const std::string& strFolder) {
    const auto fnWrite = [&](const std::string& strName, const std::string& strBytes) {
        const std::string strPath = strFolder + "/" + strName;
        std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
        EXPECT_NE(pFile, nullptr);
        std::fwrite(strBytes.data(), 1, strBytes.size(), pFile);
        std::fclose(pFile);
        return strPath;
    };
    IFileServices& files = PosixFileServices();
    const std::string strNew = fnWrite(".new", "new");
    const std::string strOld = fnWrite("name", "old");
    EXPECT_FALSE(files.Rename(strNew, strOld, false));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(CTempDir::Read(strOld), "old");
    EXPECT_EQ(CTempDir::Read(strNew), "new");
    EXPECT_TRUE(files.Rename(strNew, strOld, true));
    EXPECT_EQ(CTempDir::Read(strOld), "new");
    EXPECT_FALSE(CTempDir::Exists(strNew));

    const std::string strOther = fnWrite(".other", "other");
    EXPECT_TRUE(files.Rename(strOther, strFolder + "/free", false));
    EXPECT_EQ(CTempDir::Read(strFolder + "/free"), "other");
    EXPECT_FALSE(CTempDir::Exists(strOther));
}

} // namespace

// What the file system holds for a file past its end, as XFS reserves ahead of a file being
// written: room the file grows into without taking free space.
TEST(PosixFileServicesTest, RoomHeldPastTheEnd) {
    CTempDir dir;
    auto pFile = PosixFileServices().CreateWrite(dir / "f");
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pFile->GetReservedBeyondEnd(), 0u);
    pFile->Write("x", 1);
    const int fd = ::open((dir / "f").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const int nAllocated = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, 1 << 20);
    ::close(fd);
    if (nAllocated != 0)
        GTEST_SKIP() << "the file system cannot reserve past the end";
    EXPECT_GE(pFile->GetReservedBeyondEnd(), (1u << 20) - 1);
    EXPECT_LT(pFile->GetReservedBeyondEnd(), 2u << 20);
    pFile->Close();
}

// Whether a copy between two files shares their blocks: on XFS with its reflink feature and on
// btrfs, within one file system, it does, at the file system's block size; on XFS without the
// feature, on ext4 and tmpfs, and between two file systems it does not. Asking changes neither
// file.
TEST(PosixFileServicesTest, WhetherACopySharesBlocks) {
    IFileServices& files = PosixFileServices();
    CTempDir other;
    const std::string strBytes(100000, 'q');
    const struct {
        const char* pszKind;
        const char* pszMkfsOptions;
        bool bShares;
    } rows[] = {{"xfs", "-m reflink=1", true},
                {"xfs", "-m reflink=0", false},
                {"btrfs", "", true},
                {"ext4", "", false},
                {"tmpfs", "", false}};
    int nMounted = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.pszKind) + " " + row.pszMkfsOptions);
        std::unique_ptr<CLoopMount> pDisk;
        std::string strFolder = "/dev/shm";
        if (std::string(row.pszKind) != "tmpfs") {
            pDisk = std::make_unique<CLoopMount>(row.pszKind, 320u << 20, row.pszMkfsOptions);
            if (!pDisk->Failure().empty()) {
                std::printf("skipped: %s\n", pDisk->Failure().c_str());
                continue;
            }
            ++nMounted;
            strFolder = pDisk->Path();
        } else if (::access("/dev/shm", W_OK) != 0) {
            continue;
        }
        const std::string strSource =
            WriteFile(strFolder + "/quarvel-src-" + std::to_string(::getpid()), strBytes);
        for (const bool bSame : {true, false}) {
            SCOPED_TRACE(bSame ? "within the file system" : "to another file system");
            const std::string strDest =
                (bSame ? strFolder : other.Path()) + "/dest-" + std::to_string(::getpid());
            auto pIn = files.OpenRead(strSource);
            auto pOut = files.CreateWrite(strDest);
            ASSERT_TRUE(pIn && pOut);
            EXPECT_EQ(pOut->SharedBlockSize(*pIn), bSame && row.bShares ? 4096u : 0u);
            EXPECT_EQ(CTempDir::Read(strDest), "");
            EXPECT_TRUE(CTempDir::Read(strSource) == strBytes);
            // A span that begins inside a block cannot be shared: where blocks are shared it
            // takes the pipe rather than the kernel's copy, which would try to share first.
            char buffer[4096];
            ASSERT_EQ(pIn->Read(buffer, 100), 100u);
            const int nRangesBefore = Calls(CALL_COPY_RANGE);
            const int nSplicesBefore = Calls(CALL_SPLICE);
            EXPECT_EQ(pIn->CopyTo(*pOut, 50000, buffer, sizeof buffer), 50000u);
            if (bSame) {
                EXPECT_EQ(Calls(CALL_COPY_RANGE) > nRangesBefore, !row.bShares);
                EXPECT_EQ(Calls(CALL_SPLICE) > nSplicesBefore, row.bShares);
            }
            pOut->Close();
            EXPECT_TRUE(CTempDir::Read(strDest) == strBytes.substr(100, 50000));
            ::unlink(strDest.c_str());
        }
        ::unlink(strSource.c_str());
    }
    if (nMounted == 0)
        GTEST_SKIP() << "no file system image could be mounted here";
}

// The room a copy takes where the file system shares whole blocks: none for whole blocks that
// begin a block on both sides, one block for a partial last one, every byte and the blocks at
// both ends where either side begins inside a block; every byte where nothing is shared.
TEST(PosixFileServicesTest, RoomOfACopyThatSharesBlocks) {
    const struct {
        std::uint64_t nFrom, nTo, nCount, nBlock, nRoom;
    } rows[] = {
        {0, 0, 100u << 20, 4096, 0},
        {0, 100u << 20, 100u << 20, 4096, 0},
        {0, 0, 1457664, 4096, 4096},
        {8 * 1457664, 0, 1457664, 4096, 4096},
        {1457664, 0, 1457664, 4096, 1458176 + 4096},
        {0, 1457664, 1457664, 4096, 1458176 + 4096},
        {100, 100, 8192, 4096, 8192 + 4096},
        {0, 0, 1000, 0, 1000},
        {0, 0, 0, 4096, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(UnsharedRoom(row.nFrom, row.nTo, row.nCount, row.nBlock), row.nRoom)
            << row.nFrom << " " << row.nTo << " " << row.nCount;
}

// A flush or a close that the system fails is a failure of the file, with its path and the
// system's reason: a part whose data never reached the disk must not let the original go.
TEST(PosixFileServicesTest, AFailedFlushOrCloseIsAFailure) {
    CTempDir dir;
    const struct {
        StandInCall m_call;
        int m_nErrno;
    } rows[] = {{CALL_FSYNC, EIO}, {CALL_FSYNC, ENOSPC}, {CALL_CLOSE, EIO}, {CALL_CLOSE, EDQUOT}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.m_call << " " << row.m_nErrno);
        const std::string strFile = dir / "f";
        ::unlink(strFile.c_str());
        auto pFile = PosixFileServices().CreateWrite(strFile);
        ASSERT_NE(pFile, nullptr);
        pFile->Write("abc", 3);
        AnswerNext(row.m_call, {row.m_nErrno});
        try {
            if (row.m_call == CALL_FSYNC)
                pFile->Flush();
            else
                pFile->Close();
            ADD_FAILURE() << "no failure";
        } catch (const CFileException& exception) {
            EXPECT_EQ(exception.GetErrno(), row.m_nErrno);
            EXPECT_EQ(exception.GetPath(), strFile);
        }
        EXPECT_EQ(AnswersLeft(row.m_call), 0u);
        AnswerNext(row.m_call, {});
    }
}

// A sparse file holds fewer blocks than its length: nothing is held past its end, and the
// difference must not wrap round into room that is not there.
TEST(PosixFileServicesTest, NoRoomHeldPastTheEndOfASparseFile) {
    CTempDir dir;
    auto pFile = PosixFileServices().CreateWrite(dir / "sparse");
    ASSERT_NE(pFile, nullptr);
    pFile->Write("x", 1);
    ASSERT_EQ(::truncate((dir / "sparse").c_str(), 64 << 20), 0);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "sparse").c_str(), &st), 0);
    if (static_cast<std::uint64_t>(st.st_blocks) * 512 >= static_cast<std::uint64_t>(st.st_size))
        GTEST_SKIP() << "the file system holds no sparse files";
    EXPECT_EQ(pFile->GetReservedBeyondEnd(), 0u);
    pFile->Close();
}

// What tells one file from another is its device and its inode together, and a change shows in
// any of its length and its two times; the mode and the owner tell nothing of the content.
TEST(FileIdentityTest, SameFileAndUnchanged) {
    const CFileIdentity base{1, 2, 3, 4, 5, 0600, 0, 0};
    const struct {
        const char* m_pszWhat;
        CFileIdentity m_other;
        bool m_bSameFile;
        bool m_bUnchanged;
    } rows[] = {
        {"the same", base, true, true},
        {"another device", {9, 2, 3, 4, 5, 0600, 0, 0}, false, true},
        {"another inode", {1, 9, 3, 4, 5, 0600, 0, 0}, false, true},
        {"another length", {1, 2, 9, 4, 5, 0600, 0, 0}, true, false},
        {"another modification time", {1, 2, 3, 9, 5, 0600, 0, 0}, true, false},
        {"another change time", {1, 2, 3, 4, 9, 0600, 0, 0}, true, false},
        {"another mode and owner", {1, 2, 3, 4, 5, 0644, 7, 7}, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_pszWhat);
        EXPECT_EQ(row.m_other.IsSameFile(base), row.m_bSameFile);
        EXPECT_EQ(base.IsSameFile(row.m_other), row.m_bSameFile);
        EXPECT_EQ(row.m_other.IsUnchangedFrom(base), row.m_bUnchanged);
    }
}

// Names of standard input and of the system's own files lie in /dev or /proc, also through a
// link among their folders; /dev/shm and every other folder hold files.
TEST(PosixFileServicesTest, SystemFolders) {
    CTempDir dir;
    ASSERT_EQ(::symlink("/proc/self", (dir / "self").c_str()), 0);
    const struct {
        std::string m_strPath;
        bool m_bSystem;
    } rows[] = {
        {"/dev/stdin", true},     {"/dev/fd/0", true},       {"/proc/self/fd/0", true},
        {"/proc/cpuinfo", true},  {"//dev/./stdin", true},   {dir / "self/fd/0", true},
        {"/dev/shm/film", false}, {dir / "film.avi", false}, {dir / "missing/film", false},
        {"/devices/film", false}, {"/procs/film", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_strPath);
        EXPECT_EQ(IsInSystemFolder(row.m_strPath), row.m_bSystem);
    }
}

// Root's new file takes the owner and group of the file it copies before its first byte; an
// ordinary user's stays that user's.
TEST(PosixFileServicesTest, ANewFileTakesTheOwnerOfTheOriginalForRoot) {
    CTempDir dir;
    auto pFile = PosixFileServices().CreateWrite(dir / "part", 0600);
    ASSERT_NE(pFile, nullptr);
    CFileIdentity original;
    original.m_nOwner = 65534;
    original.m_nGroup = 65534;
    pFile->TakeOwnerOf(original);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "part").c_str(), &st), 0);
    if (::geteuid() == 0) {
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
    } else {
        EXPECT_EQ(st.st_uid, ::geteuid());
    }
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    pFile->Close();
}
