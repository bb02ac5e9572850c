// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/FileSteps.h"
#include "operations/PendingFlushes.h"
#include "operations/RejoinBatch.h"
#include "platform/FileServices.h"
#include "support/FaultFileServices.h"
#include "support/OperationFixture.h"
#include "support/ScopedEnv.h"
#include "task/BatchName.h"
#include "task/PartName.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

class DivideTest : public COperationFixture {
public:
    // Divides a source of nLength random bytes; returns the source's bytes.
    std::string DivideRandom(std::size_t nLength, std::uint32_t nSize, std::uint32_t nCount = 0,
                             const std::string& strName = "film.avi") {
        const std::string strSource = m_dir.WriteRandom(strName, nLength);
        SetUpDivide(strSource);
        if (nCount) {
            Divide().m_bByPartCount = true;
            Divide().SetPartCount(nCount);
        } else {
            Divide().m_bByPartCount = false;
            Divide().SetPartSize(nSize);
        }
        return CTempDir::Read(strSource);
    }

    // Counts up from part 1 and stops at the first number that has no file. With .001 and .003 on
    // the disk the result holds one size, so a gap shows up as too few parts.
    std::vector<std::size_t> PartSizes(const std::string& strName = "film.avi") const {
        std::vector<std::size_t> sizes;
        for (std::uint64_t k = 1;; ++k) {
            const std::string strPath = Out(PartFileName(strName, k));
            if (!CTempDir::Exists(strPath))
                return sizes;
            sizes.push_back(std::filesystem::file_size(strPath));
        }
    }

    // Joins in the order of the part numbers, which differs from the order of the names once there
    // are more than 999 parts: .1000 sorts before .999 as text but must come after it here.
    std::string Concatenated(const std::string& strName = "film.avi") const {
        std::string strAll;
        for (std::uint64_t k = 1; CTempDir::Exists(Out(PartFileName(strName, k))); ++k)
            strAll += CTempDir::Read(Out(PartFileName(strName, k)));
        return strAll;
    }

    std::string Batch(const std::string& strName = "film.avi") const {
        return CTempDir::Read(Out(CBatchName::BatchFileName(strName)));
    }
};

// The expected header and footer come from the string table, so tests built on them check where
// the text stands in the batch file, not its wording.
std::string Header() {
    return LoadText(IDS_BATCH_HEADER);
}
std::string Footer() {
    return LoadText(IDS_BATCH_FOOTER);
}

} // namespace

TEST_F(DivideTest, PartSizes) {
    const struct {
        std::size_t nLength;
        std::uint32_t nSize, nCount;
        std::vector<std::size_t> sizes;
        std::uintptr_t nPlanned;
    } cases[] = {
        {3000000, 1457664, 0, {1457664, 1457664, 84672}, 3},
        {10, 0, 3, {4, 3, 3}, 3},
        {10, 0, 10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 10},
        {3, 0, 5, {1, 1, 1}, 5},
        {65536, 32768, 0, {32768, 32768}, 2},
        {100003, 0, 4, {25001, 25001, 25001, 25000}, 4},
        {5, 10, 0, {5}, 1},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(m_dir / "out");
        Divide().GetFileList()->RemoveAll();
        const std::string strSource = DivideRandom(c.nLength, c.nSize, c.nCount);
        ASSERT_EQ(Run(), 0u) << c.nLength;
        EXPECT_EQ(PartSizes(), c.sizes) << c.nLength;
        EXPECT_EQ(Concatenated(), strSource);
        const auto parts = Wnd().Calls(Told::PartBegins);
        ASSERT_EQ(parts.size(), c.sizes.size());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i].m_value, i + 1);
            EXPECT_EQ(static_cast<std::uintptr_t>(parts[i].m_of), c.nPlanned);
        }
        EXPECT_TRUE(Wnd().m_boxes.empty());
        ExpectDoneLast(0);
    }
}

// One position per block; by size the last part ends with an empty read that posts the last
// position again, unless the length is a multiple of the part size.
TEST_F(DivideTest, Positions) {
    const struct {
        std::size_t nLength;
        std::uint32_t nSize;
        std::size_t nPositions;
        std::uintptr_t nLast;
    } cases[] = {
        {17, 1457664, 2, 999},
        {1000000, 1457664, 31 + 1, 1000},
        {65536, 32768, 2, 1000},
        {65537, 32768, 3 + 1, 999},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(m_dir / "out");
        Divide().GetFileList()->RemoveAll();
        DivideRandom(c.nLength, c.nSize);
        ASSERT_EQ(Run(), 0u);
        const auto positions = Wnd().Values(Told::PositionMoved);
        ASSERT_EQ(positions.size(), c.nPositions) << c.nLength;
        EXPECT_EQ(positions.back(), c.nLast) << c.nLength;
        EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    }
}

// Part numbers are padded to three digits and simply grow a fourth after .999. One byte per part
// gives 1001 parts, enough to cross that border, and .1002 must be absent because no empty part
// may follow the last byte.
TEST_F(DivideTest, NamesPastThreeDigits) {
    const std::string strSource = DivideRandom(1001, 1);
    ASSERT_EQ(Run(), 0u);
    for (const char* pszSuffix : {".001", ".007", ".099", ".100", ".999", ".1000", ".1001"})
        EXPECT_TRUE(CTempDir::Exists(Out(std::string("film.avi") + pszSuffix))) << pszSuffix;
    EXPECT_FALSE(CTempDir::Exists(Out("film.avi.1002")));
    EXPECT_EQ(Concatenated(), strSource);
}

// An empty source divides into no part; with the delete it is refused, since nothing would be
// left of it, and it stays.
TEST_F(DivideTest, EmptySource) {
    SetUpDivide(m_dir.Write("empty", ""));
    ASSERT_EQ(Run(), 0u);
    EXPECT_TRUE(Wnd().Calls(Told::PartBegins).empty());
    EXPECT_TRUE(CTempDir::List(m_dir / "out").empty());
    EXPECT_TRUE(CTempDir::Exists(m_dir / "empty"));

    Divide().m_bDeleteOriginals = true;
    EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_OPERATION));
    ASSERT_EQ(Wnd().m_boxes.size(), 1u);
    EXPECT_EQ(Wnd().m_boxes[0].m_strDetail,
              m_dir / "empty" + ": " + LoadText(IDS_REASON_EMPTY_DELETE));
    EXPECT_TRUE(CTempDir::List(m_dir / "out").empty());
    EXPECT_TRUE(CTempDir::Exists(m_dir / "empty"));
}

TEST_F(DivideTest, BatchFileByteForByte) {
    const std::string strSite = LoadText(IDS_LINK_HOME);
    DivideRandom(27, 10);
    Divide().m_bCreateBatch = true;
    ASSERT_EQ(Run(), 0u);
    // Each part's line: missing, a folder, out of reach, or of another size than written.
    const auto partLines = [](const std::string& strPart, const std::string& strSize) {
        const std::string q = "\"" + strPart + "\"";
        return "for %%F in (" + q + ") do set \"size=%%~zF\"\r\nif not exist " + q + " (echo " + q +
               "%missing%& set stop=1) else if exist \"" + strPart + "\\*\" (echo " + q +
               "%folder%& set stop=1) else if \"%size%\"==\"\" (echo " + q +
               "%unread%& set stop=1) else if not \"%size%\"==\"" + strSize + "\" (echo " + q +
               " holds %size% bytes, not " + strSize +
               "; the parts were not joined.& set stop=1)\r\n";
    };
    // The parts go into a temporary file, which takes the joined name once it is whole.
    const std::string t = "\"" + CRejoinBatch::TempFileName("film.avi") + "\"";
    const std::string strStop = "& popd & pause & exit /b 1)\r\n";
    const std::string strNothing = "(echo Nothing was written: the parts could not be copied into "
                                   "this folder. If it is read-only, copy the parts and this "
                                   "batch file into a folder you can write, and run it there." +
                                   strStop;
    EXPECT_EQ(
        Batch(),
        Header() +
            "setlocal EnableExtensions DisableDelayedExpansion\r\n(call )\r\n"
            "pushd \"%~dp0\"\r\n"
            "if errorlevel 1 (echo This batch file cannot change to its own folder; if "
            "its path is longer than 260 characters, move it and the parts to a folder "
            "with a shorter path. The parts were not joined.& pause & exit /b 1)\r\n"
            "set \"stop=\"\r\n"
            "set \"missing= is missing; the parts were not joined.\"\r\n"
            "set \"folder= is a folder, not a part; the parts were not joined.\"\r\n"
            "set \"unread= cannot be read; if its path is longer than 260 characters, "
            "move the parts and this batch file to a folder with a shorter path. The "
            "parts were not joined.\"\r\n" +
            partLines("film.avi.001", "10") + partLines("film.avi.002", "10") +
            partLines("film.avi.003", "7") +
            "if defined stop (popd & pause & exit /b 1)\r\n"
            "if exist \"film.avi\" (echo \"film.avi\" already exists; it was not "
            "replaced.& popd & pause & exit /b 1)\r\n"
            "if exist " +
            t + " del /f " + t + " 2>nul\r\nif exist " + t + " (echo " + t +
            " is left by an earlier run and cannot be deleted; the parts were not joined." +
            strStop + "copy /b \"film.avi.001\" + \"film.avi.002\" + \"film.avi.003\" " + t +
            "\r\nif errorlevel 1 if not exist " + t + " " + strNothing +
            "if errorlevel 1 (echo The parts could not be joined; the incomplete file was "
            "deleted.& del " +
            t + " 2>nul " + strStop + "if not exist " + t + " " + strNothing + "for %%F in (" + t +
            ") do set \"size=%%~zF\"\r\nif not \"%size%\"==\"27\" (echo " + t +
            " holds %size% bytes, not 27; the incomplete file was deleted.& del " + t + " 2>nul " +
            strStop +
            "if exist \"film.avi\" (echo \"film.avi\" already exists; it was not "
            "replaced.& del " +
            t + " 2>nul " + strStop + "ren " + t + " \"film.avi\"\r\nif errorlevel 1 (echo " + t +
            " could not take the joined file's name; it was deleted, and the parts were not "
            "joined.& del " +
            t + " 2>nul & popd & pause & exit /b 1)\r\npopd" + Footer());
    EXPECT_EQ(Batch().substr(Batch().size() - strSite.size() - 6), "@echo " + strSite);
    EXPECT_EQ(Wnd().Values(Told::StepBegins),
              std::vector<std::uint64_t>{IDS_PROGRESS_CREATE_BATCH});
}

// How each name stands on the copy line (the line after the checks).
TEST_F(DivideTest, BatchFileNames) {
    const struct {
        std::string strName;
        std::size_t nLength;
        std::string strCommand; // TEMP: the temporary file's quoted name
        std::string strJoined;
    } cases[] = {
        {"one part.txt", 5, "copy /b \"one part.txt.001\" TEMP", "\"one part.txt\""},
        {"100% sure", 5, "copy /b \"100%% sure.001\" TEMP", "\"100%% sure\""},
        {"a&b^c!d", 5, "copy /b \"a&b^c!d.001\" TEMP", "\"a&b^c!d\""},
        // An empty source leaves no part: the batch file makes the empty file again.
        {"empty.bin", 0, "type nul > TEMP", "\"empty.bin\""},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(m_dir / "out");
        Divide().GetFileList()->RemoveAll();
        DivideRandom(c.nLength, 100, 0, c.strName);
        Divide().m_bCreateBatch = true;
        ASSERT_EQ(Run(), 0u) << c.strName;
        const std::string strBatch = Batch(c.strName);
        EXPECT_EQ(strBatch.substr(0, Header().size()), Header());
        const std::string strTemp = "\"" + CRejoinBatch::TempFileName(c.strName) + "\"";
        std::string strCommand = c.strCommand;
        strCommand.replace(strCommand.find("TEMP"), 4, strTemp);
        EXPECT_NE(strBatch.find("\r\n" + strCommand + "\r\nif errorlevel 1 "), std::string::npos)
            << c.strName;
        EXPECT_NE(strBatch.find("\r\nren " + strTemp + " " + c.strJoined + "\r\n"),
                  std::string::npos)
            << c.strName;
        EXPECT_EQ(strBatch.substr(strBatch.size() - Footer().size()), Footer());
        EXPECT_TRUE(CTempDir::Exists(Out("Rejoin '" + c.strName + "'.bat")));
    }
}

// A name that would change the batch command, that a Windows folder cannot hold, that makes the
// batch file's name too long, or that the interpreter's code page cannot carry refuses the batch
// before any part is written, at validation already; without the batch such names divide as any
// other.
TEST_F(DivideTest, NameABatchFileCannotCarry) {
    const std::string strLongest(MAX_NAME_LENGTH - 13, 'n');
    // Code page 850 carries ¹ ² ³: what refuses COM¹ is the device rule, not the code page.
    const CScopedEnv locale("LC_ALL", "fr_FR.UTF-8");
    const std::vector<std::string> refused = {
        "say \"hi\"",    "line\nfeed", "tab\there",     "a:b",
        "a*b",           "a?b",        "a<b",           "a>b",
        "a|b",           "a\\b",       "trailing dot.", "trailing blank ",
        "CON",           "con.txt",    "Nul.tar.gz",    "aux .c",
        "PRN",           "COM1",       "com9.log",      "LPT1",
        "lpt5.x",        "CONIN$",     "conout$.txt",   "COM\u00b9",
        "com\u00b2.log", "LPT\u00b3",  "lpt\u00b9 .x",  strLongest + "n",
        "映画.avi"};
    for (const std::string& strName : refused) {
        SCOPED_TRACE(strName);
        std::filesystem::remove_all(m_dir / "out");
        Divide().GetFileList()->RemoveAll();
        const std::string strSource = DivideRandom(40, 10, 0, strName);
        Divide().m_bCreateBatch = true;
        Divide().m_bDeleteOriginals = true;
        EXPECT_EQ(m_taskSet.Validate(), static_cast<ErrorNumber>(IDS_ERR_BATCH_NAME));
        EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_BATCH_NAME));
        ASSERT_EQ(Wnd().m_boxes.size(), 1u);
        EXPECT_EQ(Wnd().m_boxes[0].m_strText, LoadText(IDS_ERR_BATCH_NAME));
        EXPECT_EQ(Wnd().m_boxes[0].m_style, (CBoxStyle{BoxButtons::Ok, BoxIcon::Error}));
        EXPECT_TRUE(CTempDir::List(m_dir / "out").empty());
        EXPECT_EQ(CTempDir::Read(m_dir / strName), strSource);

        Divide().m_bCreateBatch = false;
        Divide().m_bDeleteOriginals = false;
        EXPECT_EQ(m_taskSet.Validate(), 0u);
        EXPECT_EQ(Run(), 0u);
        EXPECT_EQ(Concatenated(strName), strSource);
    }
    // Near misses divide with their batch file.
    const std::vector<std::string> accepted = {strLongest, "CONSOLE.txt",    "COM10",   "LPT0",
                                               "a.con",    "café",           ".hidden", "CONIN",
                                               "CONIN$x",  "COM\u00b9\u00b9"};
    for (const std::string& strName : accepted) {
        SCOPED_TRACE(strName);
        std::filesystem::remove_all(m_dir / "out");
        Divide().GetFileList()->RemoveAll();
        DivideRandom(40, 10, 0, strName);
        Divide().m_bCreateBatch = true;
        EXPECT_EQ(m_taskSet.Validate(), 0u);
        EXPECT_EQ(Run(), 0u);
        EXPECT_TRUE(CTempDir::Exists(Out(CBatchName::BatchFileName(strName))));
    }

    // The length rule at validation, with a path that the path check lets through.
    const auto oldFolder = std::filesystem::current_path();
    std::filesystem::current_path(m_dir.Path());
    for (const std::string& strName : {strLongest, strLongest + "n"}) {
        m_dir.Write(strName, "x");
        Divide().GetFileList()->RemoveAll();
        Divide().GetFileList()->Add("./" + strName);
        EXPECT_EQ(m_taskSet.Validate(), strName == strLongest ? 0u : IDS_ERR_BATCH_NAME);
    }
    std::filesystem::current_path(oldFolder);
}

TEST_F(DivideTest, ReplaceQuestion) {
    const std::string strSource = DivideRandom(25, 10);
    m_dir.Write("out/film.avi.001", "old one");
    m_dir.Write("out/film.avi.002", "old two");
    ::chmod(Out("film.avi.001").c_str(), 0444);

    // Yes for part 1, No for part 2: part 1 is new, part 2 the old one, the source kept.
    Divide().m_bDeleteOriginals = true;
    EXPECT_EQ(Run({Answer::Yes, Answer::No}), static_cast<ErrorNumber>(IDS_ERR_ABORTED));
    ASSERT_EQ(Wnd().m_boxes.size(), 3u);
    EXPECT_EQ(Wnd().m_boxes[0].m_strText,
              Out("film.avi.001") + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(Wnd().m_boxes[0].m_strCaption, "Confirm File Replace");
    EXPECT_EQ(Wnd().m_boxes[0].m_style, (CBoxStyle{BoxButtons::YesNo, BoxIcon::Warning}));
    EXPECT_EQ(Wnd().m_boxes[2].m_strText, "The operation was aborted by the user.");
    EXPECT_EQ(Wnd().m_boxes[2].m_strCaption, "Error");
    EXPECT_EQ(Wnd().m_boxes[2].m_style, (CBoxStyle{BoxButtons::Ok, BoxIcon::Warning}));
    EXPECT_EQ(CTempDir::Read(Out("film.avi.001")), strSource.substr(0, 10));
    EXPECT_EQ(CTempDir::Read(Out("film.avi.002")), "old two");
    EXPECT_FALSE(CTempDir::Exists(Out("film.avi.003")));
    EXPECT_EQ(CTempDir::Read(m_dir / "film.avi"), strSource);
    ExpectDoneLast(IDS_ERR_ABORTED);

    // Yes to both: every part replaced, the source deleted last.
    EXPECT_EQ(Run({Answer::Yes, Answer::Yes}), 0u);
    EXPECT_EQ(Concatenated(), strSource);
    EXPECT_FALSE(CTempDir::Exists(m_dir / "film.avi"));
}

TEST_F(DivideTest, FolderWithAPartsName) {
    const std::string strSource = DivideRandom(25, 10);
    m_dir.MakeFolder("out/film.avi.002");
    EXPECT_EQ(Run({Answer::Yes}), static_cast<ErrorNumber>(IDS_ERR_OPERATION));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Confirm File Replace", "Error"}));
    EXPECT_EQ(CTempDir::Read(Out("film.avi.001")), strSource.substr(0, 10));
}

// A symbolic link at a part's name is replaced as a name; its target is never written.
TEST_F(DivideTest, PlantedSymlinkIsNotWrittenThrough) {
    const std::string strSource = DivideRandom(25, 10);
    const std::string strTarget = m_dir.Write("target", "precious");
    ::chmod(strTarget.c_str(), 0444);
    ASSERT_EQ(::symlink(strTarget.c_str(), Out("film.avi.001").c_str()), 0);
    ASSERT_EQ(::symlink((m_dir / "nowhere").c_str(), Out("film.avi.002").c_str()), 0);
    EXPECT_EQ(Run({Answer::Yes, Answer::Yes}), 0u);
    EXPECT_EQ(CTempDir::Read(strTarget), "precious");
    struct stat st {};
    ASSERT_EQ(::stat(strTarget.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_FALSE(CTempDir::Exists(m_dir / "nowhere"));
    EXPECT_EQ(Concatenated(), strSource);
}

// A name that reappears between the delete and the part's taking its name is never written
// through: the part keeps its hidden name and goes, and the error says it could not take its
// name.
TEST_F(DivideTest, NameThatReappearsAfterTheDelete) {
    struct CPlantingFiles : CFaultFileServices {
        using CFaultFileServices::CFaultFileServices;
        std::string m_strTarget;
        bool Delete(const std::string& strPath) override {
            const bool bOk = CFaultFileServices::Delete(strPath);
            ::symlink(m_strTarget.c_str(), strPath.c_str());
            return bOk;
        }
    };
    const std::string strSource = DivideRandom(25, 10);
    CPlantingFiles files(m_taskSet);
    files.m_strTarget = m_dir.Write("target", "precious");
    m_dir.Write("out/film.avi.001", "old");
    EXPECT_EQ(Run({Answer::Yes}), static_cast<ErrorNumber>(IDS_ERR_NOT_NAMED));
    EXPECT_EQ(CTempDir::Read(files.m_strTarget), "precious");
    ASSERT_FALSE(Wnd().m_boxes.empty());
    EXPECT_EQ(Wnd().m_boxes.back().m_strDetail, Out("film.avi.001") + ": " + ErrnoText(EEXIST));
}

TEST_F(DivideTest, DeleteOriginalFlushesFirst) {
    CFaultFileServices files(m_taskSet);
    const std::string strSource = DivideRandom(25, 10);
    ::chmod((m_dir / "film.avi").c_str(), 0444);
    Divide().m_bDeleteOriginals = true;
    Divide().m_bCreateBatch = true;
    EXPECT_EQ(Run(), 0u);
    EXPECT_EQ(files.m_nFlushes, 4); // three parts and the batch file
    EXPECT_FALSE(CTempDir::Exists(m_dir / "film.avi"));
    EXPECT_EQ(Concatenated(), strSource);
    EXPECT_EQ(
        Wnd().Values(Told::StepBegins),
        (std::vector<std::uint64_t>{IDS_PROGRESS_CREATE_BATCH, IDS_PROGRESS_DELETE_ORIGINAL}));

    // Thousands of parts wait for their flush in bounded groups, never all open at once.
    std::filesystem::remove_all(m_dir / "out");
    Divide().GetFileList()->RemoveAll();
    files.m_nFlushes = 0;
    const std::string strMany = DivideRandom(600, 1);
    Divide().m_bDeleteOriginals = true;
    Divide().m_bCreateBatch = false;
    EXPECT_EQ(Run(), 0u);
    EXPECT_EQ(files.m_nFlushes, 600);
    EXPECT_LE(files.m_nMostOpen, static_cast<int>(CPendingFlushes::MAX_OPEN) + 1);
    EXPECT_EQ(Concatenated(), strMany);
    EXPECT_FALSE(CTempDir::Exists(m_dir / "film.avi"));

    // Without the delete nothing is forced to the disk.
    std::filesystem::remove_all(m_dir / "out");
    Divide().GetFileList()->RemoveAll();
    files.m_nFlushes = 0;
    DivideRandom(25, 10);
    Divide().m_bCreateBatch = true;
    Divide().m_bDeleteOriginals = false;
    EXPECT_EQ(Run(), 0u);
    EXPECT_EQ(files.m_nFlushes, 0);
}

TEST_F(DivideTest, DisksFullRetryThenCancel) {
    CFaultFileServices files(m_taskSet);
    const std::string strSource = DivideRandom(25, 10);
    files.m_freeSpace = {100, 9, 9, 9};
    EXPECT_EQ(Run({Answer::Retry, Answer::Cancel}), static_cast<ErrorNumber>(IDS_ERR_ABORTED));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Disk is Full", "Disk is Full", "Error"}));
    // The folder and the bytes needed and free.
    EXPECT_EQ(Wnd().m_boxes[0].m_strText,
              "There is not enough free space on the destination disk.\n" + m_dir / "out" +
                  ": 10 bytes needed, 9 bytes free");
    EXPECT_EQ(Wnd().m_boxes[0].m_style, (CBoxStyle{BoxButtons::RetryCancel, BoxIcon::Error}));
    EXPECT_EQ(files.m_nFreeSpaceQueries, 3);
    EXPECT_EQ(CTempDir::Read(m_dir / "film.avi"), strSource);

    // Retry once the disk has room again goes on.
    std::filesystem::remove_all(m_dir / "out");
    m_dir.MakeFolder("out");
    files.m_freeSpace = {100, 9, 10};
    EXPECT_EQ(Run({Answer::Retry}), 0u);
    EXPECT_EQ(Concatenated(), strSource);
}

// With room to spare the free space is measured before the first part only, not for each of many
// small parts; near a full disk, before each.
TEST_F(DivideTest, FreeSpaceIsMeasuredAgainOnlyNearAFullDisk) {
    const struct {
        std::deque<std::uint64_t> freeSpace;
        int nQueries;
    } rows[] = {{{}, 1}, {{1u << 20}, 20}, {{FREE_SPACE_MARGIN + 1500}, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nQueries);
        std::filesystem::remove_all(m_dir / "out");
        m_dir.MakeFolder("out");
        CFaultFileServices files(m_taskSet);
        files.m_freeSpace = row.freeSpace;
        const std::string strSource = DivideRandom(2000, 100);
        EXPECT_EQ(Run(), 0u);
        EXPECT_EQ(files.m_nFreeSpaceQueries, row.nQueries);
        EXPECT_EQ(Concatenated(), strSource);
    }
}

// The check asks for the smaller of the part and what is left: exactly that much passes.
TEST_F(DivideTest, FreeSpaceExactlyEnough) {
    CFaultFileServices files(m_taskSet);
    const std::string strSource = DivideRandom(25, 10);
    files.m_freeSpace = {10, 10, 5};
    EXPECT_EQ(Run(), 0u);
    EXPECT_TRUE(Wnd().m_boxes.empty());
    EXPECT_EQ(Concatenated(), strSource);
}

// Every failure shows exactly one error box, posts Told::TaskDone with its number last, and leaves
// the source where and as it was.
TEST_F(DivideTest, Failures) {
    const struct {
        const char* pszWhat;
        std::function<void(CFaultFileServices&, COperationFixture&)> setUp;
        ErrorNumber nError;
        std::vector<std::string> outAfter;
        std::vector<Answer> answers = {};
    } cases[] = {
        {"destination missing",
         [](CFaultFileServices&, COperationFixture& f) {
             std::filesystem::remove_all(f.m_dir / "out");
             f.m_taskSet.GetDivideOpt()->GetFileList()->SetAt(0, f.m_dir / "missing");
         },
         IDS_ERR_DEST_ACCESS,
         {}},
        {"destination a file",
         [](CFaultFileServices&, COperationFixture& f) {
             f.m_taskSet.GetDivideOpt()->SetDestFolder(f.m_dir / "film.avi");
         },
         IDS_ERR_DEST_ACCESS,
         {}},
        {"source cannot be opened",
         [](CFaultFileServices& s, COperationFixture&) { s.m_failOpenRead = {"film.avi"}; },
         IDS_ERR_SOURCE_OPEN,
         {}},
        {"part cannot be created",
         [](CFaultFileServices& s, COperationFixture&) { s.m_nFailCreateAt = 2; },
         IDS_ERR_PART_OPEN,
         {"film.avi.001"}},
        {"existing part cannot be deleted",
         [](CFaultFileServices& s, COperationFixture& f) {
             f.m_dir.Write("out/film.avi.002", "old");
             s.m_failDelete = {".002"};
         },
         IDS_ERR_OPERATION,
         {"film.avi.001", "film.avi.002"},
         {Answer::Yes}},
        {"free space cannot be measured",
         [](CFaultFileServices& s, COperationFixture&) { s.m_bFailFreeSpace = true; },
         IDS_ERR_OPERATION,
         {}},
        // A part cut short by a failure never takes its name.
        {"read fails",
         [](CFaultFileServices& s, COperationFixture&) { s.m_failReadAfter["film.avi"] = 5; },
         IDS_ERR_OPERATION,
         {"film.avi.001"}},
        {"disk fills in the middle of a part",
         [](CFaultFileServices& s, COperationFixture&) { s.m_nFailWriteAfter = 14; },
         IDS_ERR_OPERATION,
         {"film.avi.001"}},
        {"source yields fewer bytes than its length",
         [](CFaultFileServices& s, COperationFixture&) { s.m_shortBy["film.avi"] = 100; },
         IDS_ERR_OPERATION,
         {"film.avi.001", "film.avi.002"}},
        {"batch file cannot be created",
         [](CFaultFileServices& s, COperationFixture& f) {
             f.m_taskSet.GetDivideOpt()->m_bCreateBatch = true;
             s.m_nFailCreateAt = 4;
         },
         IDS_ERR_BATCH_OPEN,
         {"film.avi.001", "film.avi.002", "film.avi.003"}},
        {"existing batch file kept",
         [](CFaultFileServices&, COperationFixture& f) {
             f.m_taskSet.GetDivideOpt()->m_bCreateBatch = true;
             f.m_dir.Write("out/Rejoin 'film.avi'.bat", "old");
         },
         IDS_ERR_ABORTED,
         {"Rejoin 'film.avi'.bat", "film.avi.001", "film.avi.002", "film.avi.003"}},
        {"existing batch file cannot be deleted",
         [](CFaultFileServices& s, COperationFixture& f) {
             f.m_taskSet.GetDivideOpt()->m_bCreateBatch = true;
             f.m_dir.Write("out/Rejoin 'film.avi'.bat", "old");
             s.m_failDelete = {".bat"};
         },
         IDS_ERR_OPERATION,
         {"Rejoin 'film.avi'.bat", "film.avi.001", "film.avi.002", "film.avi.003"},
         {Answer::Yes}},
        {"free space for the batch file cannot be measured",
         [](CFaultFileServices& s, COperationFixture& f) {
             f.m_taskSet.GetDivideOpt()->m_bCreateBatch = true;
             // The parts measure it once, finding room to spare: the next is the batch file's.
             s.m_nFailFreeSpaceFrom = 2;
         },
         IDS_ERR_OPERATION,
         {"film.avi.001", "film.avi.002", "film.avi.003"}},
        {"no room for the batch file",
         [](CFaultFileServices& s, COperationFixture& f) {
             f.m_taskSet.GetDivideOpt()->m_bCreateBatch = true;
             s.m_freeSpace = {10, 10, 5, 400};
         },
         IDS_ERR_ABORTED,
         {"film.avi.001", "film.avi.002", "film.avi.003"}},
        // Nor does a batch file cut short.
        {"batch file cannot be written",
         [](CFaultFileServices& s, COperationFixture& f) {
             f.m_taskSet.GetDivideOpt()->m_bCreateBatch = true;
             s.m_nFailWriteAfter = 30;
         },
         IDS_ERR_OPERATION,
         {"film.avi.001", "film.avi.002", "film.avi.003"}},
        // The parts go to the disk together once all are written.
        {"flush fails",
         [](CFaultFileServices& s, COperationFixture&) { s.m_bFailFlush = true; },
         IDS_ERR_OPERATION,
         {"film.avi.001", "film.avi.002", "film.avi.003"}},
        {"close fails",
         [](CFaultFileServices& s, COperationFixture&) { s.m_bFailClose = true; },
         IDS_ERR_OPERATION,
         {"film.avi.001", "film.avi.002", "film.avi.003"}},
        {"folder cannot be flushed",
         [](CFaultFileServices& s, COperationFixture&) { s.m_bFailFlushFolder = true; },
         IDS_ERR_OPERATION,
         {"film.avi.001", "film.avi.002", "film.avi.003"}},
        {"source cannot be deleted",
         [](CFaultFileServices& s, COperationFixture&) { s.m_failDelete = {"/film.avi"}; },
         IDS_ERR_OPERATION,
         {"film.avi.001", "film.avi.002", "film.avi.003"}},
    };
    // How the detail under each error ends: the file it concerns and why.
    const std::map<std::string, std::string> details = {
        {"destination missing", "/out: No such file or directory"},
        {"destination a file", "/film.avi: Not a directory"},
        {"source cannot be opened", "/film.avi: Permission denied"},
        {"part cannot be created", "/out/film.avi.002: Permission denied"},
        {"existing part cannot be deleted", "/out/film.avi.002: Permission denied"},
        {"free space cannot be measured", "/out: Input/output error"},
        {"read fails", "/film.avi: Input/output error"},
        {"disk fills in the middle of a part", "/out/film.avi.002: No space left on device"},
        {"source yields fewer bytes than its length", "/film.avi: " + LoadText(IDS_REASON_SHORTER)},
        {"batch file cannot be created", "/out/Rejoin 'film.avi'.bat: Permission denied"},
        {"existing batch file kept", ""},
        {"existing batch file cannot be deleted", "/out/Rejoin 'film.avi'.bat: Permission denied"},
        {"free space for the batch file cannot be measured", "/out: Input/output error"},
        {"no room for the batch file", ""},
        {"batch file cannot be written", "/out/Rejoin 'film.avi'.bat: No space left on device"},
        {"flush fails", "/out/film.avi.001: Input/output error"},
        {"close fails", "/out/film.avi.001: Input/output error"},
        {"folder cannot be flushed", "/out: Input/output error"},
        // The parts are complete and stay; the error says so.
        {"source cannot be deleted", "/out/film.avi.003 are complete; " + m_dir / "film.avi" +
                                         " could not be deleted: Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::filesystem::remove_all(m_dir / "out");
        Divide().GetFileList()->RemoveAll();
        Divide().m_bCreateBatch = false;
        const std::string strSource = DivideRandom(25, 10);
        Divide().m_bDeleteOriginals = true;
        CFaultFileServices files(m_taskSet);
        c.setUp(files, *this);
        EXPECT_EQ(Run(c.answers), c.nError);
        ASSERT_FALSE(Wnd().m_boxes.empty());
        const auto& box = Wnd().m_boxes.back();
        EXPECT_EQ(box.m_strText, LoadText(c.nError));
        EXPECT_EQ(box.m_strCaption, "Error");
        EXPECT_EQ(box.m_style, c.nError == IDS_ERR_ABORTED
                                   ? (CBoxStyle{BoxButtons::Ok, BoxIcon::Warning})
                                   : (CBoxStyle{BoxButtons::Ok, BoxIcon::Error}));
        const std::string& strDetail = details.at(c.pszWhat);
        EXPECT_TRUE(CFaultFileServices::EndsWith(box.m_strDetail, strDetail)) << box.m_strDetail;
        EXPECT_EQ(box.m_strDetail.empty(), strDetail.empty()) << box.m_strDetail;
        const auto captions = Captions();
        EXPECT_EQ(std::count(captions.begin(), captions.end(), "Error"), 1);
        ExpectDoneLast(c.nError);
        EXPECT_EQ(CTempDir::Read(m_dir / "film.avi"), strSource);
        if (CTempDir::Exists(m_dir / "out")) {
            EXPECT_EQ(CTempDir::List(m_dir / "out"), c.outAfter);
        }
    }
}

// Sharing is only advisory here: a source that another program appends to while it is divided
// is not what the parts hold, also where no read goes past the length taken at the start (by
// count, or a multiple of the part size), and where the last part's copy finds more than was
// left (a part size that is no divisor). The divide fails saying so, with no part past the
// planned ones, and the source stays.
TEST_F(DivideTest, SourceThatGrowsMeanwhile) {
    const struct {
        std::uint32_t nSize, nCount;
        std::size_t nParts;
    } cases[] = {{0, 3, 3}, {5, 0, 5}, {25, 0, 1}, {10, 0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nSize << " " << c.nCount);
        std::filesystem::remove_all(m_dir / "out");
        Divide().GetFileList()->RemoveAll();
        const std::string strSource = DivideRandom(25, c.nSize, c.nCount);
        Divide().m_bDeleteOriginals = true;
        CFaultFileServices files(m_taskSet);
        files.m_growth = {{1, m_dir / "film.avi", "more"}};
        EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_OPERATION));
        EXPECT_EQ(Captions(), std::vector<std::string>{"Error"});
        EXPECT_EQ(Wnd().m_boxes.back().m_strDetail,
                  m_dir / "film.avi" + ": " + LoadText(IDS_REASON_LONGER));
        EXPECT_LE(CTempDir::List(m_dir / "out").size(), c.nParts);
        EXPECT_EQ(CTempDir::Read(m_dir / "film.avi"), strSource + "more");
    }
}

// Lengths past 32 bits divide with the right sizes (the bytes are only counted).
TEST_F(DivideTest, SourceOfMoreThanFourGigabytes) {
    CFaultFileServices files(m_taskSet);
    const std::string strSource = m_dir / "huge.iso";
    const std::uint64_t nLength = (5ull << 30) + 7;
    files.m_pretendSize["huge.iso"] = nLength;
    // Each part is written under the divide's hidden name, and takes its own when complete.
    files.m_sinkCreate = {".huge.iso.dividing"};
    files.m_freeSpace = {1ull << 40};
    SetUpDivide(strSource);
    Divide().SetPartSize(2u << 30);
    ASSERT_EQ(Run(), 0u);
    EXPECT_EQ(files.m_sunkSizes[Out("huge.iso.001")], 2ull << 30);
    EXPECT_EQ(files.m_sunkSizes[Out("huge.iso.002")], 2ull << 30);
    EXPECT_EQ(files.m_sunkSizes[Out("huge.iso.003")], (1ull << 30) + 7);
    EXPECT_GE(Wnd().Values(Told::PositionMoved).back(), 999u);
    EXPECT_EQ(Wnd().Calls(Told::PartBegins).back().m_of, 3);

    // By count the shares are computed in 64 bits too.
    files.m_sunkSizes.clear();
    files.m_created.clear();
    Divide().m_bByPartCount = true;
    Divide().SetPartCount(2);
    std::filesystem::remove_all(m_dir / "out");
    m_dir.MakeFolder("out");
    ASSERT_EQ(Run(), 0u);
    EXPECT_EQ(files.m_sunkSizes[Out("huge.iso.001")], nLength / 2 + 1);
    EXPECT_EQ(files.m_sunkSizes[Out("huge.iso.002")], nLength / 2);
}

// What the standard tools make of the parts: cat of the parts is the source.
TEST_F(DivideTest, PartsConcatenateWithCat) {
    // Gives 13 parts, twelve of 7777 bytes and one of 6676. Their numbers stay below 100, so the
    // pattern film.avi.0* matches them all, and the three-digit padding makes the shell's name
    // order the part order.
    const std::string strSource = DivideRandom(100000, 7777);
    ASSERT_EQ(Run(), 0u);
    // The result goes to the folder above, so the pattern cannot pick it up as another part.
    const std::string strCommand = "cd '" + m_dir.Path() + "/out' && cat film.avi.0* > ../cat.out";
    ASSERT_EQ(std::system(strCommand.c_str()), 0);
    EXPECT_EQ(CTempDir::Read(m_dir / "cat.out"), strSource);
}

// Read-only folders do not stop root, so this runs only for other users.
TEST_F(DivideTest, ReadOnlyDestination) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const std::string strSource = DivideRandom(25, 10);
    ::chmod((m_dir / "out").c_str(), 0555);
    // The folder passes the destination check, and the failure comes when part 1 is created, hence
    // the error for opening a part.
    EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_PART_OPEN));
    EXPECT_EQ(CTempDir::Read(m_dir / "film.avi"), strSource);
}

// Each progress message comes right after a check for the user's abort, and an abort at any of
// them, the last one right before the delete included, deletes no original.
TEST_F(DivideTest, AnAbortAtAnyCheckKeepsTheOriginal) {
    SetUpDivideWithListAndScript("film.avi", 70000, 32768);
    Divide().m_bCreateBatch = true;
    Divide().m_bDeleteOriginals = true;
    ASSERT_EQ(Run(), 0u);
    // One check before each message but the last, and one right before the delete.
    const std::size_t nChecks = Wnd().m_nChecks;
    ASSERT_EQ(Wnd().m_told.size(), nChecks);
    for (std::size_t i = 0; i < nChecks; ++i)
        EXPECT_EQ(Wnd().m_checksBeforeTold[i], i + 1) << i;
    for (std::size_t nAbortAt = 0; nAbortAt < nChecks; ++nAbortAt) {
        const std::string strBytesNow = SetUpDivideWithListAndScript("film.avi", 70000, 32768);
        Divide().m_bCreateBatch = true;
        EXPECT_EQ(Run({}, nAbortAt), static_cast<ErrorNumber>(IDS_ERR_ABORTED)) << nAbortAt;
        EXPECT_EQ(CTempDir::Read(m_dir / "film.avi"), strBytesNow) << nAbortAt;
        ExpectDoneLast(IDS_ERR_ABORTED);
    }
}

// Without the delete nothing waits for the disk, yet a part that the system fails to close is
// a failure all the same, never a divide reported done.
TEST_F(DivideTest, CloseFailsWithoutDelete) {
    CFaultFileServices files(m_taskSet);
    DivideRandom(25, 10);
    files.m_bFailClose = true;
    EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_OPERATION));
    ExpectDoneLast(IDS_ERR_OPERATION);
    ASSERT_EQ(Wnd().m_boxes.size(), 1u);
    EXPECT_EQ(Wnd().m_boxes[0].m_strDetail, Out("film.avi.001") + ": Input/output error");
    EXPECT_EQ(files.m_nFlushes, 0);
}

// Parts that wait open for their flush hold room on the disk (XFS reserves past their ends):
// before the disk is said to be full they are flushed and closed and the room measured again.
// Only what is still missing then asks the question.
TEST_F(DivideTest, WaitingPartsGiveBackTheirRoomBeforeTheDiskIsFull) {
    // The free space as the disk reports it with no part open, query by query.
    const struct {
        std::deque<std::uint64_t> m_free;
        bool m_bFull;
    } cases[] = {{{30}, false}, {{30, 9}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_bFull);
        std::filesystem::remove_all(m_dir / "out");
        Divide().GetFileList()->RemoveAll();
        const std::string strSource = DivideRandom(25, 10);
        Divide().m_bDeleteOriginals = true;
        CFaultFileServices files(m_taskSet);
        files.m_freeSpace = c.m_free;
        files.m_nHeldByOpenFile = 15;
        m_pWnd = std::make_unique<CRecordingWnd>(std::vector<Answer>{Answer::Cancel});
        int nFlushesAtBox = -1;
        m_pWnd->m_fnOnBox = [&](const CRecordingWnd::CBox&) { nFlushesAtBox = files.m_nFlushes; };
        const ErrorNumber nResult = RunTask(*m_pWnd, m_taskSet).m_error;
        if (c.m_bFull) {
            EXPECT_EQ(nResult, static_cast<ErrorNumber>(IDS_ERR_ABORTED));
            EXPECT_EQ(Captions().front(), "Disk is Full");
            // The part written was flushed and closed before the question.
            EXPECT_EQ(nFlushesAtBox, 1);
            EXPECT_TRUE(CTempDir::Exists(m_dir / "film.avi"));
        } else {
            EXPECT_EQ(nResult, 0u);
            EXPECT_TRUE(Wnd().m_boxes.empty());
            EXPECT_EQ(Concatenated(), strSource);
            EXPECT_FALSE(CTempDir::Exists(m_dir / "film.avi"));
        }
    }
}

// The batch file, the list and the script are checked with the parts before the source goes:
// one that another program replaces after it was written (a second divide, an editor) keeps the
// source.
TEST_F(DivideTest, ARecipientFileReplacedBeforeTheDeleteKeepsTheSource) {
    struct CActingFiles : CFaultFileServices {
        using CFaultFileServices::CFaultFileServices;
        std::function<void()> m_beforeFlushFolder;
        bool FlushFolder(const std::string& strFolder, const std::string& strFileInIt) override {
            if (m_beforeFlushFolder)
                std::exchange(m_beforeFlushFolder, nullptr)();
            return CFaultFileServices::FlushFolder(strFolder, strFileInIt);
        }
    };
    for (const char* pszName :
         {"Rejoin 'film.avi'.bat", "film.avi.sha256", "Rejoin 'film.avi'.sh"}) {
        SCOPED_TRACE(pszName);
        std::filesystem::remove_all(m_dir / "out");
        Divide().GetFileList()->RemoveAll();
        const std::string strSource = DivideRandom(25, 10);
        Divide().m_bDeleteOriginals = true;
        Divide().m_bCreateBatch = true;
        Divide().m_bCreateChecksums = true;
        Divide().m_bCreateScript = true;
        CActingFiles files(m_taskSet);
        const std::string strReplaced = Out(pszName);
        files.m_beforeFlushFolder = [&] {
            m_dir.Write("out/other", "another program's");
            std::rename(Out("other").c_str(), strReplaced.c_str());
        };
        EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_OPERATION));
        ASSERT_FALSE(Wnd().m_boxes.empty());
        EXPECT_EQ(Wnd().m_boxes.back().m_strDetail,
                  strReplaced + ": " + LoadText(IDS_REASON_REPLACED));
        EXPECT_EQ(CTempDir::Read(m_dir / "film.avi"), strSource);
    }
}
