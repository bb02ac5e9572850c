// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FaultFileServices.h"
#include "support/OperationFixture.h"
#include "task/BatchName.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// What other programs do to the files while an operation runs: each acts while the operation
// waits in one of its question boxes, so nothing depends on timing.

namespace {

class SharedFilesTest : public COperationFixture {
public:
    // Runs the task set with a recording window whose boxes call fnOnBox.
    ErrorNumber RunWith(std::vector<Answer> answers,
                        std::function<void(const CRecordingWnd::CBox&)> fnOnBox) {
        m_pWnd = std::make_unique<CRecordingWnd>(std::move(answers));
        m_pWnd->m_fnOnBox = std::move(fnOnBox);
        return RunTask(*m_pWnd, m_taskSet).m_error;
    }

    // The error box the run ended with.
    const CRecordingWnd::CBox& ErrorBox() const {
        EXPECT_FALSE(m_pWnd->m_boxes.empty());
        return m_pWnd->m_boxes.back();
    }
};

// Writes strBytes over the start of the file, as an editor saving in place does: same length.
void RewriteInPlace(const std::string& strPath, const std::string& strBytes) {
    const int fd = ::open(strPath.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, strBytes.data(), strBytes.size(), 0),
              static_cast<ssize_t>(strBytes.size()));
    ::close(fd);
}

// Sets the file's modification time far back, so that a rewrite a moment later shows even on a
// file system whose clock ticks coarsely.
void MakeOld(const std::string& strPath) {
    const struct timespec times[2] = {{946684800, 0}, {946684800, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, strPath.c_str(), times, 0), 0);
}

// The file's status now.
struct stat StatusOf(const std::string& strPath) {
    struct stat st {};
    EXPECT_EQ(::stat(strPath.c_str(), &st), 0) << strPath;
    return st;
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Writes strBytes over the start of a file that was written a moment ago, again until its change
// time shows it: the clock of the file times ticks coarsely, and a rewrite within the same tick
// would look like none.
void RewriteUntilItShows(const std::string& strPath, const std::string& strBytes) {
    const struct stat before = StatusOf(strPath);
    do
        RewriteInPlace(strPath, strBytes);
    while (SameTime(StatusOf(strPath).st_ctim, before.st_ctim));
}

// Sets the file's modification time back to what it was: only its change time still shows.
void PutModifiedBack(const std::string& strPath, const struct timespec& modified) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, modified};
    ASSERT_EQ(::utimensat(AT_FDCWD, strPath.c_str(), times, 0), 0);
}

} // namespace

// Two divides of one file into one folder: while the first waits in its question for part 2,
// the second replaces part 1 with its own. The first must not delete the original then.
TEST_F(SharedFilesTest, APartReplacedByAnotherDivideKeepsTheOriginal) {
    const std::string strSource = m_dir.WriteRandom("film.avi", 25);
    SetUpDivide(strSource);
    Divide().SetPartSize(10);
    Divide().m_bDeleteOriginals = true;
    m_dir.Write("out/film.avi.002", "old");

    CTaskSet second{CTaskChoices()};
    second.GetDivideOpt()->GetFileList()->Add(strSource);
    second.GetDivideOpt()->SetDestFolder(m_dir / "out");
    second.GetDivideOpt()->SetPartSize(5);
    CRecordingWnd secondWnd({Answer::Yes, Answer::Yes, Answer::Yes, Answer::Yes, Answer::Yes});
    ErrorNumber nSecond = 1;
    const ErrorNumber nFirst =
        RunWith({Answer::Yes, Answer::Yes}, [&](const CRecordingWnd::CBox& box) {
            if (box.m_strText.find("film.avi.002 already exists") != std::string::npos && nSecond)
                nSecond = RunTask(secondWnd, second).m_error;
        });
    EXPECT_EQ(nSecond, 0u);
    EXPECT_EQ(nFirst, static_cast<ErrorNumber>(IDS_ERR_OPERATION));
    EXPECT_EQ(ErrorBox().m_strDetail, Out("film.avi.001") + ": " + LoadText(IDS_REASON_REPLACED));
    ExpectDoneLast(IDS_ERR_OPERATION);
    EXPECT_EQ(CTempDir::Read(strSource).size(), 25u);
}

// A file rewritten in place at the same length while it is read: the run fails and the original
// stays, with --delete and without it (where no check before a delete would catch it later).
TEST_F(SharedFilesTest, AFileRewrittenWhileItIsReadKeepsTheOriginals) {
    for (const bool bDelete : {true, false}) {
        SCOPED_TRACE(bDelete ? "with --delete" : "without --delete");
        std::filesystem::remove_all(m_dir / "out");
        // The divide asks about part 2 after reading part 1 from the open source.
        {
            const std::string strSource = m_dir.Write("film.avi", std::string(25, 'a'));
            MakeOld(strSource);
            Divide().GetFileList()->RemoveAll();
            SetUpDivide(strSource);
            Divide().SetPartSize(10);
            Divide().m_bDeleteOriginals = bDelete;
            m_dir.Write("out/film.avi.002", "old");
            const ErrorNumber nResult = RunWith({Answer::Yes}, [&](const CRecordingWnd::CBox& box) {
                if (box.m_strCaption == "Confirm File Replace")
                    RewriteInPlace(strSource, std::string(10, 'b'));
            });
            EXPECT_EQ(nResult, static_cast<ErrorNumber>(IDS_ERR_OPERATION));
            EXPECT_EQ(ErrorBox().m_strDetail, strSource + ": " + LoadText(IDS_REASON_CHANGED));
            EXPECT_EQ(CTempDir::Read(strSource), std::string(10, 'b') + std::string(15, 'a'));
        }
        // The join asks about the free space with the part open.
        {
            const std::string strPart = m_dir.Write("x.001", std::string(25, 'a'));
            MakeOld(strPart);
            Join().GetFileList()->RemoveAll();
            SetUpJoin({strPart});
            Join().m_bDeleteOriginals = bDelete;
            CFaultFileServices files(m_taskSet);
            files.m_freeSpace = {0, 1u << 20};
            const ErrorNumber nResult =
                RunWith({Answer::Retry}, [&](const CRecordingWnd::CBox& box) {
                    if (box.m_strCaption == "Disk is Full")
                        RewriteInPlace(strPart, std::string(10, 'b'));
                });
            EXPECT_EQ(nResult, static_cast<ErrorNumber>(IDS_ERR_OPERATION));
            EXPECT_EQ(ErrorBox().m_strDetail, strPart + ": " + LoadText(IDS_REASON_CHANGED));
            EXPECT_TRUE(CTempDir::Exists(strPart));
            EXPECT_FALSE(CTempDir::Exists(Out("joined")));
        }
    }
}

// A source that is a link to the name of its own first part, or of its batch file, is refused
// before any question and any write: replacing that name would delete the data.
TEST_F(SharedFilesTest, ASourceThatIsItsOwnPartIsRefused) {
    const struct {
        const char* pszWhat;
        const char* pszTarget;
        bool bHardLink;
        bool bBatch;
    } cases[] = {
        {"symbolic link to part 1", "film.avi.001", false, false},
        {"hard link to part 1", "film.avi.001", true, false},
        {"symbolic link to the batch file", "Rejoin 'film.avi'.bat", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::filesystem::remove_all(m_dir / "out");
        std::filesystem::remove(m_dir / "film.avi");
        Divide().GetFileList()->RemoveAll();
        m_dir.MakeFolder("out");
        const std::string strData = m_dir.WriteRandom(std::string("out/") + c.pszTarget, 25);
        const std::string strBytes = CTempDir::Read(strData);
        const std::string strSource = m_dir / "film.avi";
        ASSERT_EQ(c.bHardLink ? ::link(strData.c_str(), strSource.c_str())
                              : ::symlink(strData.c_str(), strSource.c_str()),
                  0);
        SetUpDivide(strSource);
        Divide().SetPartSize(10);
        Divide().m_bCreateBatch = c.bBatch;
        EXPECT_EQ(Run({Answer::Yes, Answer::Yes, Answer::Yes}),
                  static_cast<ErrorNumber>(IDS_ERR_PART_IS_SOURCE));
        ASSERT_EQ(Wnd().m_boxes.size(), 1u);
        EXPECT_EQ(Wnd().m_boxes[0].m_strText, "A part file cannot be the file to divide.");
        EXPECT_EQ(Wnd().m_boxes[0].m_style, (CBoxStyle{BoxButtons::Ok, BoxIcon::Error}));
        EXPECT_EQ(Wnd().m_boxes[0].m_strDetail, strData);
        EXPECT_EQ(CTempDir::List(m_dir / "out"), std::vector<std::string>{c.pszTarget});
        EXPECT_EQ(CTempDir::Read(strData), strBytes);
    }
}

// A file that holds more than its length says (files of /proc report 0): after its length a
// read must find the end, or the operation fails and nothing is deleted.
TEST_F(SharedFilesTest, AFileLongerThanItsLengthFails) {
    if (!CTempDir::Exists("/proc/cpuinfo"))
        GTEST_SKIP() << "no /proc here";
    SetUpJoin({"/proc/cpuinfo"});
    Join().m_bDeleteOriginals = true;
    EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_OPERATION));
    EXPECT_EQ(Wnd().m_boxes.back().m_strDetail, "/proc/cpuinfo: " + LoadText(IDS_REASON_LONGER));
}

// A destination folder that may be written but not read cannot be opened to flush it: the
// file system is flushed instead, and the divide deletes its original as asked. Root reads
// every folder, so the run drops to an ordinary user in a child process.
TEST_F(SharedFilesTest, AFolderThatCannotBeReadIsFlushedThroughItsFileSystem) {
    const std::string strSource = m_dir.WriteRandom("film.avi", 25);
    SetUpDivide(strSource);
    Divide().SetPartSize(10);
    Divide().m_bDeleteOriginals = true;
    const passwd* pNobody = ::getpwnam("nobody");
    if (::geteuid() == 0 && !pNobody)
        GTEST_SKIP() << "no ordinary user to run as";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::geteuid() == 0) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir.Path()))
                static_cast<void>(::lchown(entry.path().c_str(), pNobody->pw_uid, pNobody->pw_gid));
            static_cast<void>(::chown(m_dir.Path().c_str(), pNobody->pw_uid, pNobody->pw_gid));
            if (::setgid(pNobody->pw_gid) != 0 || ::setuid(pNobody->pw_uid) != 0)
                ::_exit(2);
        }
        ::chmod((m_dir / "out").c_str(), 0333);
        CRecordingWnd wnd;
        const ErrorNumber nResult = RunTask(wnd, m_taskSet).m_error;
        ::chmod((m_dir / "out").c_str(), 0755);
        ::_exit(nResult == 0 ? 0 : 1);
    }
    int nStatus = 0;
    ASSERT_EQ(::waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0);
    EXPECT_FALSE(CTempDir::Exists(strSource));
    EXPECT_EQ(CTempDir::List(m_dir / "out"),
              (std::vector<std::string>{"film.avi.001", "film.avi.002", "film.avi.003"}));
}

// After the last byte is read, every question and every flush still come before the deletes: a
// file rewritten or replaced meanwhile, even at the same length and with its modification time
// put back, keeps the originals. Each change is made while the run waits in a box.
TEST_F(SharedFilesTest, AFileChangedAfterItWasReadKeepsTheOriginals) {
    const struct {
        const char* m_pszWhat;
        bool m_bJoin;
        const char* m_pszChanged; // the file changed, in m_dir
        std::function<void(const std::string&)> m_fnChange;
        unsigned m_nReason;
    } cases[] = {
        {"divide: source rewritten in place", false, "film.avi",
         [](const std::string& strPath) { RewriteUntilItShows(strPath, "bb"); },
         IDS_REASON_CHANGED},
        {"divide: part rewritten, its time put back", false, "out/film.avi.001",
         [](const std::string& strPath) {
             const struct stat before = StatusOf(strPath);
             RewriteUntilItShows(strPath, "bb");
             PutModifiedBack(strPath, before.st_mtim);
         },
         IDS_REASON_CHANGED},
        {"join: part rewritten in place", true, "p.001",
         [](const std::string& strPath) { RewriteUntilItShows(strPath, "bb"); },
         IDS_REASON_CHANGED},
        {"join: part appended to", true, "p.001",
         [](const std::string& strPath) { std::ofstream(strPath, std::ios::app) << "more"; },
         IDS_REASON_CHANGED},
        {"join: part replaced by another file of its length", true, "p.001",
         [](const std::string& strPath) {
             const std::string strNew = strPath + ".new";
             std::ofstream(strNew) << std::string(10000, 'c');
             ASSERT_EQ(::rename(strNew.c_str(), strPath.c_str()), 0);
         },
         IDS_REASON_REPLACED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pszWhat);
        std::filesystem::remove_all(m_dir / "out");
        m_taskSet.Reset();
        const std::string strChanged = m_dir / c.m_pszChanged;
        std::vector<std::string> originals;
        std::unique_ptr<CFaultFileServices> pFiles;
        std::string strCaption;
        if (c.m_bJoin) {
            // Larger than a block: the room left in the joined file's last block is room.
            originals = {m_dir.WriteRandom("p.001", 10000, 1),
                         m_dir.WriteRandom("p.002", 10000, 2)};
            SetUpJoin(originals);
            Join().m_bDeleteOriginals = true;
            // The disk is full when part 2 comes, after part 1 was read whole.
            pFiles = std::make_unique<CFaultFileServices>(m_taskSet);
            pFiles->m_freeSpace = {1u << 20, 0, 1u << 20};
            strCaption = "Disk is Full";
        } else {
            originals = {m_dir.WriteRandom("film.avi", 25)};
            MakeOld(originals[0]);
            SetUpDivide(originals[0]);
            Divide().SetPartSize(10);
            Divide().m_bDeleteOriginals = true;
            Divide().m_bCreateBatch = true;
            // The batch file's question comes after every part is written and read.
            m_dir.Write("out/" + CBatchName::BatchFileName("film.avi"), "old");
            strCaption = "Confirm File Replace";
        }
        std::map<std::string, std::string> before;
        for (const std::string& strPath : originals)
            before[strPath] = CTempDir::Read(strPath);
        const ErrorNumber nResult =
            RunWith({c.m_bJoin ? Answer::Retry : Answer::Yes}, [&](const CRecordingWnd::CBox& box) {
                if (box.m_strCaption == strCaption)
                    c.m_fnChange(strChanged);
            });
        pFiles.reset();
        EXPECT_EQ(nResult, static_cast<ErrorNumber>(IDS_ERR_OPERATION));
        EXPECT_EQ(ErrorBox().m_strDetail, strChanged + ": " + LoadText(c.m_nReason));
        for (const std::string& strPath : originals)
            EXPECT_TRUE(CTempDir::Exists(strPath)) << strPath;
        // An original that nobody changed is as it was.
        if (strChanged.find("out/") != std::string::npos) {
            EXPECT_EQ(CTempDir::Read(originals[0]), before[originals[0]]);
        }
        for (const char* pszPart : {"p.001", "p.002"})
            std::filesystem::remove(m_dir / pszPart);
        std::filesystem::remove(m_dir / "film.avi");
    }
}
