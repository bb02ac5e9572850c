// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/FileSteps.h"
#include "support/FaultFileServices.h"
#include "support/OperationFixture.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

class JoinTest : public COperationFixture {
public:
    // Three parts of 10, 0 and 7 bytes; returns their concatenation.
    std::string SetUpThree() {
        const std::string strA = CTempDir::Read(m_dir.WriteRandom("p.001", 10, 1));
        m_dir.Write("p.002", "");
        const std::string strC = CTempDir::Read(m_dir.WriteRandom("p.003", 7, 3));
        SetUpJoin({m_dir / "p.001", m_dir / "p.002", m_dir / "p.003"});
        return strA + strC;
    }
};

} // namespace

TEST_F(JoinTest, JoinsInListOrder) {
    const std::string strAll = SetUpThree();
    ASSERT_EQ(Run(), 0u);
    EXPECT_EQ(CTempDir::Read(Out("joined")), strAll);
    EXPECT_EQ(Wnd().Values(Told::PositionMoved), (std::vector<std::uint64_t>{0, 333, 666}));
    const auto parts = Wnd().Calls(Told::PartBegins);
    ASSERT_EQ(parts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(parts[i], (CRecordingWnd::CTold{Told::PartBegins, i + 1, 3}));
    // The part message comes just before the position of the same part.
    EXPECT_EQ(Wnd().m_told[0].m_call, Told::PartBegins);
    EXPECT_EQ(Wnd().m_told[1].m_call, Told::PositionMoved);
    EXPECT_TRUE(Wnd().m_boxes.empty());
    ExpectDoneLast(0);
    EXPECT_TRUE(CTempDir::Exists(m_dir / "p.001"));
}

TEST_F(JoinTest, OneFileAndTrailingSlash) {
    const std::string strA = CTempDir::Read(m_dir.WriteRandom("only", 100000));
    SetUpJoin({m_dir / "only"}, "copy");
    Join().SetDestFolder(m_dir / "out/");
    ASSERT_EQ(Run(), 0u);
    EXPECT_EQ(CTempDir::Read(Out("copy")), strA);
    EXPECT_EQ(Wnd().Values(Told::PositionMoved), std::vector<std::uint64_t>{0});
}

TEST_F(JoinTest, DeleteOriginals) {
    const std::string strAll = SetUpThree();
    ::chmod((m_dir / "p.002").c_str(), 0444);
    Join().m_bDeleteOriginals = true;
    CFaultFileServices files(m_taskSet);
    ASSERT_EQ(Run(), 0u);
    EXPECT_EQ(CTempDir::Read(Out("joined")), strAll);
    EXPECT_EQ(files.m_nFlushes, 1);
    for (const char* pszPart : {"p.001", "p.002", "p.003"})
        EXPECT_FALSE(CTempDir::Exists(m_dir / pszPart)) << pszPart;
    EXPECT_EQ(Wnd().Values(Told::StepBegins),
              std::vector<std::uint64_t>{IDS_PROGRESS_DELETE_ORIGINALS});
}

TEST_F(JoinTest, ReplaceQuestion) {
    const std::string strAll = SetUpThree();
    m_dir.Write("out/joined", "old");
    ::chmod(Out("joined").c_str(), 0444);
    EXPECT_EQ(Run({Answer::No}), static_cast<ErrorNumber>(IDS_ERR_ABORTED));
    EXPECT_EQ(Wnd().m_boxes[0].m_strText,
              Out("joined") + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(Wnd().m_boxes[0].m_style, (CBoxStyle{BoxButtons::YesNo, BoxIcon::Warning}));
    EXPECT_EQ(CTempDir::Read(Out("joined")), "old");
    EXPECT_TRUE(Wnd().Calls(Told::PartBegins).empty());

    EXPECT_EQ(Run({Answer::Yes}), 0u);
    EXPECT_EQ(CTempDir::Read(Out("joined")), strAll);
}

// Writing over one of the files to join would lose it: refused before any question.
TEST_F(JoinTest, JoinedFileIsOneOfTheParts) {
    const struct {
        const char* pszWhat;
        std::function<void(JoinTest&)> makeJoined;
    } cases[] = {
        {"same path", [](JoinTest& t) { t.Join().SetDestFolder(t.m_dir.Path()); }},
        {"symbolic link",
         [](JoinTest& t) { ::symlink((t.m_dir / "p.003").c_str(), t.Out("joined").c_str()); }},
        {"hard link",
         [](JoinTest& t) { ::link((t.m_dir / "p.001").c_str(), t.Out("joined").c_str()); }},
        {"link to the folder",
         [](JoinTest& t) {
             ::symlink(t.m_dir.Path().c_str(), (t.m_dir / "alias").c_str());
             t.Join().SetDestFolder(t.m_dir / "alias");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::filesystem::remove_all(m_dir / "out");
        Join().GetFileList()->RemoveAll();
        SetUpThree();
        Join().SetJoinedName(c.pszWhat == std::string("hard link") ||
                                     c.pszWhat == std::string("symbolic link")
                                 ? "joined"
                                 : "p.002");
        Join().m_bDeleteOriginals = true;
        c.makeJoined(*this);
        const std::string strA = CTempDir::Read(m_dir / "p.001");
        EXPECT_EQ(Run({Answer::Yes}), static_cast<ErrorNumber>(IDS_ERR_SELF_JOIN));
        EXPECT_EQ(Captions(), std::vector<std::string>{"Error"});
        EXPECT_EQ(Wnd().m_boxes[0].m_strText,
                  "The joined file cannot be one of the files to join.");
        EXPECT_EQ(Wnd().m_boxes[0].m_style, (CBoxStyle{BoxButtons::Ok, BoxIcon::Error}));
        EXPECT_EQ(CTempDir::Read(m_dir / "p.001"), strA);
        EXPECT_TRUE(CTempDir::Exists(m_dir / "p.002"));
        EXPECT_TRUE(CTempDir::Exists(m_dir / "p.003"));
    }
}

TEST_F(JoinTest, FreeSpaceIsComparedWithTheCurrentFile) {
    CFaultFileServices files(m_taskSet);
    const std::string strAll = SetUpThree();
    // Enough for all files together before the first one (17), then for each file on its own
    // (0, then exactly 7).
    files.m_freeSpace = {17, 0, 7};
    ASSERT_EQ(Run(), 0u);
    EXPECT_TRUE(Wnd().m_boxes.empty());
    EXPECT_EQ(CTempDir::Read(Out("joined")), strAll);

    // The query failing is no reason to stop a join.
    files.m_bFailFreeSpace = true;
    EXPECT_EQ(Run({Answer::Yes}), 0u);
    EXPECT_EQ(Captions(), std::vector<std::string>{"Confirm File Replace"});
}

TEST_F(JoinTest, DiskFullRetryThenCancel) {
    CFaultFileServices files(m_taskSet);
    SetUpThree();
    // Room for the first file (10 bytes), not for all three (17): asked before the first byte.
    files.m_freeSpace = {16};
    EXPECT_EQ(Run({Answer::Retry, Answer::Cancel}), static_cast<ErrorNumber>(IDS_ERR_ABORTED));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Disk is Full", "Disk is Full", "Error"}));
    EXPECT_EQ(Wnd().m_boxes[0].m_style, (CBoxStyle{BoxButtons::RetryCancel, BoxIcon::Error}));
    EXPECT_EQ(files.m_nWritten, 0u);
    // Nothing is left of the join; the parts are untouched.
    EXPECT_TRUE(CTempDir::List(m_dir / "out").empty());
    EXPECT_TRUE(CTempDir::Exists(m_dir / "p.001"));
}

TEST_F(JoinTest, Failures) {
    const struct {
        const char* pszWhat;
        std::function<void(CFaultFileServices&, JoinTest&)> setUp;
        ErrorNumber nError;
    } cases[] = {
        {"destination missing",
         [](CFaultFileServices&, JoinTest& t) { t.Join().SetDestFolder(t.m_dir / "missing"); },
         IDS_ERR_DEST_ACCESS},
        {"joined file cannot be created",
         [](CFaultFileServices& s, JoinTest&) { s.m_failCreate = {"/.joined.joining"}; },
         IDS_ERR_JOINED_OPEN},
        {"folder with the joined name",
         [](CFaultFileServices&, JoinTest& t) { t.m_dir.MakeFolder("out/joined"); },
         IDS_ERR_OPERATION},
        // A rename is not an open: the error says the file could not take its name.
        {"existing joined file cannot be replaced",
         [](CFaultFileServices& s, JoinTest& t) {
             t.m_dir.Write("out/joined", "old");
             s.m_failRename = {"/joined"};
         },
         IDS_ERR_NOT_NAMED},
        {"part cannot be opened",
         [](CFaultFileServices& s, JoinTest&) { s.m_failOpenRead = {"p.003"}; },
         IDS_ERR_SOURCE_OPEN},
        {"read fails", [](CFaultFileServices& s, JoinTest&) { s.m_failReadAfter["p.001"] = 0; },
         IDS_ERR_OPERATION},
        {"disk fills", [](CFaultFileServices& s, JoinTest&) { s.m_nFailWriteAfter = 12; },
         IDS_ERR_OPERATION},
        {"part yields fewer bytes than its length",
         [](CFaultFileServices& s, JoinTest&) { s.m_shortBy["p.003"] = 1; }, IDS_ERR_OPERATION},
        {"flush fails", [](CFaultFileServices& s, JoinTest&) { s.m_bFailFlush = true; },
         IDS_ERR_OPERATION},
        {"close fails", [](CFaultFileServices& s, JoinTest&) { s.m_bFailClose = true; },
         IDS_ERR_OPERATION},
        {"folder cannot be flushed",
         [](CFaultFileServices& s, JoinTest&) { s.m_bFailFlushFolder = true; }, IDS_ERR_OPERATION},
    };
    // The failures of the joined file name it as the user knows it, never by its hidden name.
    const std::map<std::string, std::string> details = {
        {"joined file cannot be created", Out("joined") + ": Permission denied"},
        {"existing joined file cannot be replaced", Out("joined") + ": Permission denied"},
        {"disk fills", Out("joined") + ": No space left on device"},
        {"flush fails", Out("joined") + ": Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::filesystem::remove_all(m_dir / "out");
        Join().GetFileList()->RemoveAll();
        SetUpThree();
        Join().m_bDeleteOriginals = true;
        std::map<std::string, std::string> before;
        for (const char* pszPart : {"p.001", "p.002", "p.003"})
            before[pszPart] = CTempDir::Read(m_dir / pszPart);
        CFaultFileServices files(m_taskSet);
        c.setUp(files, *this);
        EXPECT_EQ(Run({Answer::Yes}), c.nError);
        ASSERT_FALSE(Wnd().m_boxes.empty());
        EXPECT_EQ(Wnd().m_boxes.back().m_strText, LoadText(c.nError));
        EXPECT_EQ(Wnd().m_boxes.back().m_style, (CBoxStyle{BoxButtons::Ok, BoxIcon::Error}));
        const auto captions = Captions();
        EXPECT_EQ(std::count(captions.begin(), captions.end(), "Error"), 1);
        ExpectDoneLast(c.nError);
        if (const auto it = details.find(c.pszWhat); it != details.end()) {
            EXPECT_EQ(Wnd().m_boxes.back().m_strDetail, it->second);
        }
        for (const auto& [strPart, strBytes] : before)
            EXPECT_EQ(CTempDir::Read(m_dir / strPart), strBytes) << strPart;
        // No hidden file is left; an old file stays as it was.
        for (const std::string& strName : CTempDir::List(m_dir / "out"))
            EXPECT_NE(strName[0], '.') << strName;
        if ((c.nError == IDS_ERR_JOINED_OPEN || c.nError == IDS_ERR_NOT_NAMED) &&
            CTempDir::Exists(Out("joined"))) {
            EXPECT_EQ(CTempDir::Read(Out("joined")), "old");
        }
    }
}

// The joined name is taken but the hidden one cannot be removed (a second link whose first name
// stays): the run fails saying that the joined file is complete and which name is left, and no
// original goes.
TEST_F(JoinTest, HiddenNameThatStaysAfterTheRename) {
    CFaultFileServices files(m_taskSet);
    const std::string strAll = SetUpThree();
    Join().m_bDeleteOriginals = true;
    files.m_failRenameKeepingBoth = {"/joined"};
    EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_OPERATION));
    ASSERT_EQ(Captions(), std::vector<std::string>{"Error"});
    EXPECT_EQ(
        Wnd().m_boxes[0].m_strDetail,
        FormatTextArgs(IDS_REASON_NOT_DELETED, {FormatTextArgs(IDS_COMPLETE_ONE, {Out("joined")}),
                                                Out(".joined.joining"), "Input/output error"}));
    ExpectDoneLast(IDS_ERR_OPERATION);
    EXPECT_EQ(CTempDir::Read(Out("joined")), strAll);
    EXPECT_EQ(CTempDir::Read(Out(".joined.joining")), strAll);
    for (const char* pszPart : {"p.001", "p.002", "p.003"})
        EXPECT_TRUE(CTempDir::Exists(m_dir / pszPart)) << pszPart;
}

// A failed delete stops at once: the entries from the failing one on stay.
TEST_F(JoinTest, DeleteOfAPartFails) {
    CFaultFileServices files(m_taskSet);
    const std::string strAll = SetUpThree();
    Join().m_bDeleteOriginals = true;
    files.m_failDelete = {"p.002"};
    EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_OPERATION));
    EXPECT_EQ(CTempDir::Read(Out("joined")), strAll);
    EXPECT_FALSE(CTempDir::Exists(m_dir / "p.001"));
    EXPECT_TRUE(CTempDir::Exists(m_dir / "p.002"));
    EXPECT_TRUE(CTempDir::Exists(m_dir / "p.003"));
}

// Sharing is only advisory here: a file that another program appends to while it is joined is
// not what the joined file holds, also when no read goes past its length (an empty file, or one
// of whole blocks). The join fails and every file stays.
TEST_F(JoinTest, FileThatGrowsMeanwhile) {
    const struct {
        const char* pszPart;
        std::size_t nLength;
        int nAtQuery;
    } cases[] = {{"p.002", 0, 2}, {"p.001", 32768, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszPart);
        std::filesystem::remove_all(m_dir / "out");
        Join().GetFileList()->RemoveAll();
        SetUpThree();
        const std::string strPart = CTempDir::Read(m_dir.WriteRandom(c.pszPart, c.nLength, 5));
        Join().m_bDeleteOriginals = true;
        CFaultFileServices files(m_taskSet);
        // Without room to spare the join measures the free space before each part.
        files.m_freeSpace = {1u << 20};
        files.m_growth = {{c.nAtQuery, m_dir / c.pszPart, "more"}};
        EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_OPERATION));
        EXPECT_EQ(Captions(), std::vector<std::string>{"Error"});
        EXPECT_EQ(CTempDir::Read(m_dir / c.pszPart), strPart + "more");
        for (const char* pszName : {"p.001", "p.002", "p.003"})
            EXPECT_TRUE(CTempDir::Exists(m_dir / pszName)) << pszName;
    }
}

// With room to spare the free space is measured before the first file only, not for each of
// many small files; near a full disk, before each.
TEST_F(JoinTest, FreeSpaceIsMeasuredAgainOnlyNearAFullDisk) {
    std::vector<std::string> parts;
    std::string strBytes;
    for (int i = 1; i <= 20; ++i) {
        parts.push_back(m_dir.WriteRandom("p." + std::to_string(100 + i), 100, i));
        strBytes += CTempDir::Read(parts.back());
    }
    const struct {
        std::deque<std::uint64_t> freeSpace;
        int nQueries;
    } rows[] = {{{}, 1}, {{1u << 20}, 20}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nQueries);
        std::filesystem::remove_all(m_dir / "out");
        CFaultFileServices files(m_taskSet);
        files.m_freeSpace = row.freeSpace;
        Join().GetFileList()->RemoveAll();
        SetUpJoin(parts);
        EXPECT_EQ(Run(), 0u);
        EXPECT_EQ(files.m_nFreeSpaceQueries, row.nQueries);
        EXPECT_EQ(CTempDir::Read(m_dir / "out/joined"), strBytes);
    }
}

TEST_F(JoinTest, FilesOfMoreThanFourGigabytes) {
    CFaultFileServices files(m_taskSet);
    files.m_pretendSize["big.001"] = (4ull << 30) + 1;
    files.m_pretendSize["big.002"] = 3;
    files.m_sinkCreate = {"/.joined.joining"};
    files.m_freeSpace = {(4ull << 30) + 4, 3};
    SetUpJoin({m_dir / "big.001", m_dir / "big.002"});
    ASSERT_EQ(Run(), 0u);
    EXPECT_EQ(files.m_sunkSizes[Out("joined")], (4ull << 30) + 4);
    EXPECT_EQ(Wnd().Values(Told::PositionMoved), (std::vector<std::uint64_t>{0, 500}));
}

// What split writes, we join back.
TEST_F(JoinTest, JoinsWhatSplitWrote) {
    const std::string strSource = CTempDir::Read(m_dir.WriteRandom("src", 250000));
    const std::string strCommand =
        "cd '" + m_dir.Path() + "' && split -b 65536 -a 3 --numeric-suffixes=1 src src.";
    ASSERT_EQ(std::system(strCommand.c_str()), 0);
    std::vector<std::string> parts;
    for (int k = 1; k <= 4; ++k)
        parts.push_back(m_dir / ("src.00" + std::to_string(k)));
    SetUpJoin(parts, "src");
    ASSERT_EQ(Run(), 0u);
    EXPECT_EQ(CTempDir::Read(Out("src")), strSource);
}

// An abort at any of the join's checks, the one right before the deletes included, deletes no
// part.
TEST_F(JoinTest, AnAbortAtAnyCheckKeepsTheParts) {
    const std::string strAll = SetUpThree();
    Join().m_bDeleteOriginals = true;
    for (std::size_t nAbortAt = 0; nAbortAt < 6; ++nAbortAt) {
        EXPECT_EQ(Run({Answer::Yes}, nAbortAt), static_cast<ErrorNumber>(IDS_ERR_ABORTED))
            << nAbortAt;
        for (const char* pszPart : {"p.001", "p.002", "p.003"})
            EXPECT_TRUE(CTempDir::Exists(m_dir / pszPart)) << nAbortAt << pszPart;
        ExpectDoneLast(IDS_ERR_ABORTED);
    }
    ASSERT_EQ(Run({Answer::Yes}), 0u);
    // One before each part, one before the joined name is taken, one before the deletes are
    // told and one right before the first.
    EXPECT_EQ(Wnd().m_nChecks, 6u);
    EXPECT_EQ(CTempDir::Read(Out("joined")), strAll);
}

// Without the delete nothing waits for the disk, yet a file that the system fails to
// close, a part or the joined file, is a failure all the same, never a join reported done.
TEST_F(JoinTest, CloseFailsWithoutDelete) {
    SetUpThree();
    CFaultFileServices files(m_taskSet);
    files.m_bFailClose = true;
    EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_OPERATION));
    ExpectDoneLast(IDS_ERR_OPERATION);
    ASSERT_EQ(Wnd().m_boxes.size(), 1u);
    const std::string strDetail = Wnd().m_boxes[0].m_strDetail;
    EXPECT_EQ(strDetail.substr(strDetail.rfind(": ")), ": Input/output error") << strDetail;
    EXPECT_EQ(files.m_nFlushes, 0);
}

// The hidden file takes the first free name: what a killed run left is not ours to remove. A
// joined name of the longest length still leaves room for the hidden name.
TEST_F(JoinTest, TheHiddenFileTakesAFreeName) {
    // A hidden file that no join holds was left by one that was stopped: it goes, and its name
    // is taken. One that a running join holds is left to it.
    const struct {
        const char* pszCase;
        std::string strName;
        std::vector<std::string> held;
        std::vector<std::string> left;
        std::string strHidden;
    } cases[] = {
        {"left by a killed run", "joined", {}, {".joined.joining"}, "/.joined.joining"},
        {"held by a running join", "joined", {".joined.joining"}, {}, "/.joined.joining-2"},
        {"one held, one left",
         "joined",
         {".joined.joining"},
         {".joined.joining-2"},
         "/.joined.joining-2"},
        {"the longest name",
         std::string(255, 'n'),
         {},
         {},
         "/." + std::string(242, 'n') + ".joining"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        std::filesystem::remove_all(m_dir / "out");
        Join().GetFileList()->RemoveAll();
        const std::string strAll = SetUpThree();
        Join().SetJoinedName(c.strName);
        std::vector<int> locks;
        for (const std::string& strHeld : c.held) {
            locks.push_back(::open(m_dir.Write("out/" + strHeld, "held").c_str(), O_RDONLY));
            ASSERT_EQ(::flock(locks.back(), LOCK_EX), 0);
        }
        std::vector<std::string> left;
        for (const std::string& strLeft : c.left)
            left.push_back(m_dir.Write("out/" + strLeft, "stale"));
        CFaultFileServices files(m_taskSet);
        ASSERT_EQ(Run(), 0u);
        for (const int fd : locks)
            ::close(fd);
        ASSERT_EQ(files.m_created.size(), 1u);
        EXPECT_TRUE(CFaultFileServices::EndsWith(files.m_created[0], c.strHidden))
            << files.m_created[0];
        EXPECT_EQ(CTempDir::Read(Out(c.strName)), strAll);
        for (const std::string& strHeld : c.held)
            EXPECT_EQ(CTempDir::Read(Out(strHeld)), "held");
        EXPECT_EQ(m_result.m_removedHidden, left);
        EXPECT_EQ(CTempDir::List(m_dir / "out").size(), c.held.size() + 1);
    }
}

// A large file is joined in spans: each is told in bytes (the bar still moves by whole files)
// and each is a place to stop, so Ctrl-C is answered within the file.
TEST_F(JoinTest, ALargeFileMovesInSpansThatCanStop) {
    const std::uint64_t nLength = 2 * JOIN_SPAN_SIZE + 5;
    const std::string strBytes = CTempDir::Read(m_dir.WriteRandom("big.001", nLength, 4));
    SetUpJoin({m_dir / "big.001"});
    ASSERT_EQ(Run(), 0u);
    EXPECT_EQ(CTempDir::Read(Out("joined")), strBytes);
    EXPECT_EQ(Wnd().Values(Told::PartBytesDone),
              (std::vector<std::uint64_t>{JOIN_SPAN_SIZE, 2 * JOIN_SPAN_SIZE, nLength}));
    EXPECT_EQ(Wnd().Values(Told::PositionMoved), std::vector<std::uint64_t>{0});

    // Stopped at the check before the second span: one span was copied, the part stays.
    std::remove(Out("joined").c_str());
    EXPECT_EQ(Run({}, 1), static_cast<ErrorNumber>(IDS_ERR_ABORTED));
    EXPECT_EQ(Wnd().Values(Told::PartBytesDone), std::vector<std::uint64_t>{JOIN_SPAN_SIZE});
    EXPECT_EQ(CTempDir::Read(m_dir / "big.001"), strBytes);
    ExpectDoneLast(IDS_ERR_ABORTED);
}

// The deletes after a complete join: a file listed twice goes once and the join succeeds (a
// new file that another program puts under its name meanwhile is not touched); a delete that
// fails says that the joined file is complete and which part stays.
TEST_F(JoinTest, DeletesAfterACompleteJoin) {
    {
        const std::string strA = CTempDir::Read(m_dir.WriteRandom("p.001", 10, 1));
        const std::string strB = CTempDir::Read(m_dir.WriteRandom("p.002", 7, 2));
        SetUpJoin({m_dir / "p.001", m_dir / "p.002", m_dir / "p.001"});
        Join().m_bDeleteOriginals = true;
        CFaultFileServices files(m_taskSet);
        files.m_onDelete = [&](const std::string& strPath) {
            if (CFaultFileServices::EndsWith(strPath, "/p.002"))
                m_dir.Write("p.001", "new");
        };
        ASSERT_EQ(Run(), 0u) << (Wnd().m_boxes.empty() ? "" : Wnd().m_boxes.back().m_strDetail);
        EXPECT_EQ(CTempDir::Read(Out("joined")), strA + strB + strA);
        EXPECT_EQ(CTempDir::Read(m_dir / "p.001"), "new");
        EXPECT_FALSE(CTempDir::Exists(m_dir / "p.002"));
    }
    // The same file under two spellings of its path: gone after the first delete, done.
    {
        std::filesystem::remove_all(m_dir / "out");
        Join().GetFileList()->RemoveAll();
        const std::string strA = CTempDir::Read(m_dir.WriteRandom("p.001", 10, 1));
        SetUpJoin({m_dir / "p.001", m_dir.Path() + "/./p.001"});
        Join().m_bDeleteOriginals = true;
        ASSERT_EQ(Run(), 0u) << (Wnd().m_boxes.empty() ? "" : Wnd().m_boxes.back().m_strDetail);
        EXPECT_EQ(CTempDir::Read(Out("joined")), strA + strA);
        EXPECT_FALSE(CTempDir::Exists(m_dir / "p.001"));
    }
    std::filesystem::remove_all(m_dir / "out");
    Join().GetFileList()->RemoveAll();
    const std::string strAll = SetUpThree();
    Join().m_bDeleteOriginals = true;
    CFaultFileServices files(m_taskSet);
    files.m_failDelete = {"/p.002"};
    EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_OPERATION));
    ExpectDoneLast(IDS_ERR_OPERATION);
    ASSERT_EQ(Wnd().m_boxes.size(), 1u);
    EXPECT_EQ(Wnd().m_boxes[0].m_strDetail, Out("joined") + " is complete; " + m_dir / "p.002" +
                                                " could not be deleted: Permission denied");
    EXPECT_EQ(CTempDir::Read(Out("joined")), strAll);
    EXPECT_FALSE(CTempDir::Exists(m_dir / "p.001"));
    EXPECT_TRUE(CTempDir::Exists(m_dir / "p.002"));
    EXPECT_TRUE(CTempDir::Exists(m_dir / "p.003"));
}

// The joined file grows into what the file system holds for it past its end already (XFS
// reserves ahead of a file being written): that room is no reason to say the disk is full.
TEST_F(JoinTest, RoomHeldByTheJoinedFileIsNoFullDisk) {
    for (const std::uint64_t nHeld : {std::uint64_t{20}, std::uint64_t{0}}) {
        SCOPED_TRACE(nHeld);
        std::filesystem::remove_all(m_dir / "out");
        Join().GetFileList()->RemoveAll();
        const std::string strAll = SetUpThree();
        CFaultFileServices files(m_taskSet);
        files.m_freeSpace = {5};
        files.m_nReservedBeyondEnd = nHeld;
        const ErrorNumber nResult = Run({Answer::Cancel});
        if (nHeld) {
            EXPECT_EQ(nResult, 0u);
            EXPECT_TRUE(Wnd().m_boxes.empty());
            EXPECT_EQ(CTempDir::Read(Out("joined")), strAll);
        } else {
            EXPECT_EQ(nResult, static_cast<ErrorNumber>(IDS_ERR_ABORTED));
            EXPECT_EQ(Captions().front(), "Disk is Full");
        }
    }
}

namespace {

// File services that let another program act at one point of a join: right before the folder's
// entries go to the disk (after the joined file took its name, before the deletes), or right
// before the joined file takes its name.
struct CActingFiles : CFaultFileServices {
    using CFaultFileServices::CFaultFileServices;
    std::function<void()> m_beforeFlushFolder;
    std::function<void()> m_beforeRename;
    bool FlushFolder(const std::string& strFolder, const std::string& strFileInIt) override {
        if (m_beforeFlushFolder)
            std::exchange(m_beforeFlushFolder, nullptr)();
        return CFaultFileServices::FlushFolder(strFolder, strFileInIt);
    }
    bool Rename(const std::string& strFrom, const std::string& strTo, bool bReplace) override {
        if (m_beforeRename)
            std::exchange(m_beforeRename, nullptr)();
        return CFaultFileServices::Rename(strFrom, strTo, bReplace);
    }
};

} // namespace

// The joined file is checked with the parts before they go: another program that saves another
// file under its name after the join put it in place keeps every part.
TEST_F(JoinTest, AJoinedFileReplacedBeforeTheDeletesKeepsTheParts) {
    SetUpThree();
    Join().m_bDeleteOriginals = true;
    CActingFiles files(m_taskSet);
    files.m_beforeFlushFolder = [this] {
        m_dir.Write("out/other", "another program's");
        std::rename((m_dir / "out/other").c_str(), Out("joined").c_str());
    };
    EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_OPERATION));
    ASSERT_FALSE(Wnd().m_boxes.empty());
    EXPECT_EQ(Wnd().m_boxes.back().m_strDetail,
              Out("joined") + ": " + LoadText(IDS_REASON_REPLACED));
    for (const char* pszPart : {"p.001", "p.002", "p.003"})
        EXPECT_TRUE(CTempDir::Exists(m_dir / pszPart)) << pszPart;
}

// A file that another program saves under the joined name while the join copies (the name was
// free when the join began) is never replaced: the join fails saying its file could not take
// the name, and leaves no hidden file.
TEST_F(JoinTest, AFileSavedUnderTheJoinedNameMeanwhileStays) {
    SetUpThree();
    CActingFiles files(m_taskSet);
    files.m_beforeRename = [this] { m_dir.Write("out/joined", "saved meanwhile"); };
    EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_NOT_NAMED));
    ASSERT_FALSE(Wnd().m_boxes.empty());
    EXPECT_EQ(Wnd().m_boxes.back().m_strDetail, Out("joined") + ": " + ErrnoText(EEXIST));
    EXPECT_EQ(CTempDir::Read(Out("joined")), "saved meanwhile");
    EXPECT_EQ(CTempDir::List(m_dir / "out"), std::vector<std::string>{"joined"});
}
