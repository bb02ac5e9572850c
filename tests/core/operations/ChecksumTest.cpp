// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/ChecksumList.h"
#include "operations/FileSteps.h"
#include "operations/HashThreads.h"
#include "operations/RejoinScript.h"
#include "operations/Sha256.h"
#include "support/AwkwardNames.h"
#include "support/FaultFileServices.h"
#include "support/OperationFixture.h"
#include "support/RunProgram.h"
#include "task/PartName.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <filesystem>
#include <unistd.h>

namespace {

class ChecksumTest : public COperationFixture {
public:
    // Collects the existing parts in number order, from 1 up to the first gap. It is empty when
    // the first part is missing, and a part after a gap goes unseen.
    std::vector<std::string> Parts(const std::string& strName) const {
        std::vector<std::string> parts;
        for (std::uint64_t k = 1; CTempDir::Exists(Out(PartFileName(strName, k))); ++k)
            parts.push_back(Out(PartFileName(strName, k)));
        return parts;
    }
};

} // namespace

TEST(Sha256Test, KnownDigests) {
    EXPECT_EQ(CSha256::Of(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(CSha256::Of("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    // A million 'a' fed in uneven blocks; Finish starts the next stream afresh.
    const std::string strBlock(32768, 'a');
    CSha256 hash;
    std::size_t nLeft = 1000000;
    // The steps run 1, 8, 57, 400, 2801 and so on, so the updates end at ever different places
    // within the hash's 64-byte blocks. The remainder plus 1 lies between 1 and 32768: it is never
    // 0, which would loop forever, and never more than strBlock holds.
    for (std::size_t nStep = 1; nLeft > 0; nStep = nStep * 7 % 32768 + 1) {
        const std::size_t n = std::min(nStep, nLeft);
        hash.Update(strBlock.data(), n);
        nLeft -= n;
    }
    EXPECT_EQ(hash.Finish(), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    hash.Update("abc", 3);
    EXPECT_EQ(hash.Finish(), CSha256::Of("abc"));
}

// Each line is what the real sha256sum prints for the same file, and reads back.
TEST(ChecksumListTest, LinesAreSha256sumLines) {
    CTempDir dir;
    for (const char* pszName : AWKWARD_NAMES) {
        SCOPED_TRACE(pszName);
        const std::string strBytes = std::string("bytes of ") + pszName;
        dir.Write(pszName, strBytes);
        // The name travels as an argument instead of being pasted into the command, so quotes and
        // line breaks in it need no escaping, and -- keeps a leading dash from being taken for an
        // option. The output is sent to the error stream because that is what the test reads from
        // the run.
        const CProgramRun run =
            RunShell("cd \"$1\" && sha256sum -- \"$2\" >&2", {dir.Path(), pszName});
        ASSERT_EQ(run.m_nStatus, 0);
        const std::string strHash = CSha256::Of(strBytes);
        EXPECT_EQ(CChecksumList::Line(strHash, pszName), run.m_strErr);

        // Line ends in a line break, but ParseLine takes the line without it, so the last
        // character is cut off.
        const std::string strLine = run.m_strErr.substr(0, run.m_strErr.size() - 1);
        std::string strReadHash;
        std::string strReadName;
        ASSERT_TRUE(CChecksumList::ParseLine(strLine, strReadHash, strReadName));
        EXPECT_EQ(strReadHash, strHash);
        EXPECT_EQ(strReadName, pszName);
    }
}

TEST(ChecksumListTest, LinesOfOtherForms) {
    const std::string strHash(64, 'a');
    const struct {
        std::string strLine;
        bool bRead;
        std::string strName;
    } cases[] = {
        {strHash + " *binary mode", true, "binary mode"},
        {std::string(64, 'A') + "  upper", true, "upper"},
        {"\\" + strHash + "  a\\\\b\\nc", true, "a\\b\nc"},
        {"\\" + strHash + "  bad \\x escape", false, ""},
        {"\\" + strHash + "  ends in \\", false, ""},
        {strHash.substr(1) + "  short", false, ""},
        {std::string(63, 'a') + "g  not hex", false, ""},
        {strHash + " one blank", true, "one blank"},
        {strHash + "\ttab", true, "tab"},
        {"  \t" + strHash + "  leading blanks", true, "leading blanks"},
        {"  \\" + strHash + "  escaped\\\\after blanks", true, "escaped\\after blanks"},
        {strHash + "  \tname begins with a tab", true, "\tname begins with a tab"},
        {strHash + " ", false, ""},
        {strHash + "name", false, ""},
        {strHash + "  ", false, ""},
        {"", false, ""},
        // What sha256sum -c reads besides.
        {strHash + "  windows line end\r", true, "windows line end"},
        {"SHA256 (tagged name) = " + strHash, true, "tagged name"},
        {"\\SHA256 (a\\nb) = " + strHash, true, "a\nb"},
        {"SHA256 (a name long enough that a blank stands where an untagged hash ends) = " + strHash,
         true, "a name long enough that a blank stands where an untagged hash ends"},
        {"SHA256 (x) = " + strHash.substr(1), false, ""},
        {strHash + "  ./in this folder", true, "in this folder"},
        {strHash + " *././twice", true, "twice"},
        {strHash + "  ./-", true, "-"},
    };
    for (const auto& c : cases) {
        std::string strReadHash;
        std::string strName;
        EXPECT_EQ(CChecksumList::ParseLine(c.strLine, strReadHash, strName), c.bRead) << c.strLine;
        if (c.bRead) {
            EXPECT_EQ(strReadHash, strHash) << c.strLine;
            EXPECT_EQ(strName, c.strName) << c.strLine;
        }
    }
}

// A file named "-" is written as ./-: sha256sum checks that file rather than its standard input.
TEST_F(ChecksumTest, AFileNamedDash) {
    const std::string strBytes = SetUpDivideWithListAndScript("-", 2500, 1000);
    ASSERT_EQ(Run(), 0u);
    const std::string strList = CTempDir::Read(Out("-.sha256"));
    // The whole file's line is the last one. The search finds the second of the two blanks before
    // the name, and one less takes in the first.
    EXPECT_EQ(strList.substr(strList.find_last_of(' ') - 1), "  ./-\n");
    // The divide leaves only parts in the folder. The list names the whole file as well, and
    // sha256sum would fail on a missing one.
    m_dir.Write("out/-", strBytes);
    // With an empty standard input, a name taken for standard input would give the hash of no
    // bytes and fail the check. The -- is needed because the list's own name starts with a dash.
    const CProgramRun run =
        RunShell("cd \"$1\" && sha256sum -c -- -.sha256 </dev/null >&2", {m_dir / "out"});
    EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_NE(run.m_strErr.find("./-: OK\n"), std::string::npos) << run.m_strErr;
}

TEST_F(ChecksumTest, ListAndScriptBesideTheParts) {
    const std::string strBytes = SetUpDivideWithListAndScript("film.avi", 70000, 30000);
    ASSERT_EQ(Run(), 0u);
    EXPECT_EQ(CTempDir::List(m_dir / "out"),
              (std::vector<std::string>{"Rejoin 'film.avi'.sh", "film.avi.001", "film.avi.002",
                                        "film.avi.003", "film.avi.sha256"}));
    std::string strList;
    for (const std::string& strPart : Parts("film.avi"))
        strList += CSha256::Of(CTempDir::Read(strPart)) + "  " + LastPathComponent(strPart) + "\n";
    strList += CSha256::Of(strBytes) + "  film.avi\n";
    EXPECT_EQ(CTempDir::Read(Out("film.avi.sha256")), strList);
    EXPECT_EQ(
        Wnd().Values(Told::StepBegins),
        (std::vector<std::uint64_t>{IDS_PROGRESS_CREATE_CHECKSUMS, IDS_PROGRESS_CREATE_SCRIPT}));
    ExpectDoneLast(0);

    // sha256sum checks the parts before a join, and the whole file after it.
    const std::string strCheck = "cd \"$1\" && sha256sum -c --ignore-missing film.avi.sha256 >&2";
    CProgramRun run = RunShell(strCheck, {m_dir / "out"});
    EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strErr, "film.avi.001: OK\nfilm.avi.002: OK\nfilm.avi.003: OK\n");
    m_dir.Write("out/film.avi", strBytes);
    run = RunShell(strCheck, {m_dir / "out"});
    EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_NE(run.m_strErr.find("film.avi: OK\n"), std::string::npos);

    // An empty source: the list holds the whole file only.
    SetUpDivideWithListAndScript("empty", 0, 10);
    ASSERT_EQ(Run(), 0u);
    EXPECT_EQ(CTempDir::Read(Out("empty.sha256")), CSha256::Of("") + "  empty\n");
    EXPECT_TRUE(CTempDir::Exists(Out("Rejoin 'empty'.sh")));
}

// Parts of a megabyte and more: the whole file's hash is made beside the parts' hashes.
TEST_F(ChecksumTest, ListOfLargeParts) {
    // The source has 3 MiB and 5 bytes. Parts of 1 MiB give three full ones and one of 5 bytes,
    // 1.25 MiB gives two full ones and a rest of 524293 bytes, and 3 MiB gives one full part and 5
    // bytes.
    for (const std::uint32_t nSize : {1u << 20, (5u << 20) / 4, 3u << 20}) {
        SCOPED_TRACE(nSize);
        const std::string strBytes = SetUpDivideWithListAndScript("big.bin", (3u << 20) + 5, nSize);
        ASSERT_EQ(Run(), 0u);
        std::string strList;
        for (const std::string& strPart : Parts("big.bin"))
            strList +=
                CSha256::Of(CTempDir::Read(strPart)) + "  " + LastPathComponent(strPart) + "\n";
        strList += CSha256::Of(strBytes) + "  big.bin\n";
        EXPECT_EQ(CTempDir::Read(Out("big.bin.sha256")), strList);
    }
}

// Parts around the size of the blocks that the hashes are handed: sha256sum agrees with every
// line of the list, the parts join back checked, and a part damaged in its last byte fails the
// join.
TEST_F(ChecksumTest, PartsAroundTheHashedBlocks) {
    constexpr std::uint32_t B = CHashThreads::BLOCK_SIZE;
    const struct {
        std::size_t nLength;
        std::uint32_t nPart;
    } cases[] = {
        {3 * B, B - 1},
        {3 * B, B},
        {3 * B + 1, B + 1},
        {CHashThreads::BLOCKS * B + 7, 2 * B + 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nLength << " in parts of " << c.nPart);
        const std::string strBytes = SetUpDivideWithListAndScript("big.bin", c.nLength, c.nPart);
        ASSERT_EQ(Run(), 0u);
        m_dir.Write("out/big.bin", strBytes);
        const CProgramRun run =
            RunShell("cd \"$1\" && sha256sum -c --strict big.bin.sha256 >&2", {m_dir / "out"});
        EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
        std::filesystem::remove(Out("big.bin"));

        const std::vector<std::string> parts = Parts("big.bin");
        Join().GetFileList()->RemoveAll();
        SetUpJoin(parts, "big.bin");
        EXPECT_EQ(Run(), 0u);
        EXPECT_EQ(m_result.m_checkedList, "big.bin.sha256");
        EXPECT_TRUE(CTempDir::Read(Out("big.bin")) == strBytes);
        std::filesystem::remove(Out("big.bin"));

        std::string strPart = CTempDir::Read(parts[1]);
        strPart.back() ^= 0x01;
        m_dir.Write("out/big.bin.002", strPart);
        EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_PART_DAMAGED));
        EXPECT_FALSE(CTempDir::Exists(Out("big.bin")));
    }
}

// Every name goes into the list in the form sha256sum -c reads.
TEST_F(ChecksumTest, Sha256sumChecksEveryName) {
    for (const char* pszName : AWKWARD_NAMES) {
        SCOPED_TRACE(pszName);
        SetUpDivideWithListAndScript(pszName, 2500, 1000);
        ASSERT_EQ(Run(), 0u);
        // The whole file is not in the out folder, hence --ignore-missing. With --quiet only
        // failures are printed, which keeps the message below short.
        const CProgramRun run =
            RunShell("cd \"$1\" && sha256sum -c --quiet --ignore-missing -- \"$2\"",
                     {m_dir / "out", CChecksumList::ListFileName(pszName)});
        EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
    }
}

// The list and the script are written after the last part as the batch file is: the replace
// question, the free space, the flush before the original goes.
TEST_F(ChecksumTest, WrittenAfterTheLastPart) {
    const struct {
        const char* pszExisting;
        std::vector<Answer> answers;
        ErrorNumber nResult;
    } cases[] = {
        {"film.avi.sha256", {Answer::No}, IDS_ERR_ABORTED},
        {"film.avi.sha256", {Answer::Yes}, 0},
        {"Rejoin 'film.avi'.sh", {Answer::No}, IDS_ERR_ABORTED},
        {"Rejoin 'film.avi'.sh", {Answer::Yes}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszExisting);
        const std::string strBytes = SetUpDivideWithListAndScript("film.avi", 2500, 1000);
        Divide().m_bDeleteOriginals = true;
        m_dir.Write(std::string("out/") + c.pszExisting, "old");
        EXPECT_EQ(Run(c.answers), c.nResult);
        ASSERT_EQ(Wnd().m_boxes.size(), c.nResult ? 2u : 1u);
        EXPECT_EQ(Wnd().m_boxes[0].m_strText, ReplaceQuestion(Out(c.pszExisting)));
        EXPECT_EQ(Wnd().m_boxes[0].m_strCaption, "Confirm File Replace");
        // Asked only after every part was written.
        EXPECT_EQ(Parts("film.avi").size(), 3u);
        if (c.nResult) {
            EXPECT_EQ(CTempDir::Read(Out(c.pszExisting)), "old");
            EXPECT_EQ(CTempDir::Read(m_dir / "film.avi"), strBytes);
        } else {
            EXPECT_NE(CTempDir::Read(Out(c.pszExisting)), "old");
            EXPECT_FALSE(CTempDir::Exists(m_dir / "film.avi"));
        }
        ExpectDoneLast(c.nResult);
    }
}

TEST_F(ChecksumTest, FreeSpaceAndFlush) {
    CFaultFileServices faults(m_taskSet);
    // Enough for the parts, then too little for the list: Retry finds room, for the script
    // Cancel ends it.
    faults.m_freeSpace = {1u << 20, 1u << 20, 1u << 20, 10, 1u << 20, 10};
    const std::string strBytes = SetUpDivideWithListAndScript("film.avi", 2500, 1000);
    Divide().m_bDeleteOriginals = true;
    EXPECT_EQ(Run({Answer::Retry, Answer::Cancel}), static_cast<ErrorNumber>(IDS_ERR_ABORTED));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Disk is Full", "Disk is Full", "Error"}));
    EXPECT_TRUE(CTempDir::Exists(Out("film.avi.sha256")));
    EXPECT_FALSE(CTempDir::Exists(Out("Rejoin 'film.avi'.sh")));
    EXPECT_EQ(CTempDir::Read(m_dir / "film.avi"), strBytes);

    // With the original deleted, three parts, the list and the script are on the disk first.
    faults.m_freeSpace = {1u << 20};
    std::filesystem::remove_all(m_dir / "out");
    m_dir.MakeFolder("out");
    faults.m_nFlushes = 0;
    EXPECT_EQ(Run(), 0u);
    EXPECT_EQ(faults.m_nFlushes, 5);
    EXPECT_FALSE(CTempDir::Exists(m_dir / "film.avi"));
}

// A name whose list or script name the folder cannot hold fails before any part.
TEST_F(ChecksumTest, NameTooLongForTheListOrScript) {
    for (const bool bScript : {false, true}) {
        const std::string strName(bScript ? 245 : 249, 'n');
        const std::string strBytes = SetUpDivideWithListAndScript(strName, 100, 10);
        Divide().m_bCreateChecksums = !bScript;
        Divide().m_bCreateScript = bScript;
        EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_NAME_TOO_LONG)) << bScript;
        EXPECT_TRUE(CTempDir::List(m_dir / "out").empty());
        EXPECT_EQ(CTempDir::Read(m_dir / strName), strBytes);
    }
}

// The join checks each part that the list beside the first part names; a damaged one ends it
// without the joined file and with every part kept, whichever it is: the first, one between or
// the last.
TEST_F(ChecksumTest, JoinChecksTheParts) {
    const std::string strBytes = SetUpDivideWithListAndScript("film.avi", 70000, 30000);
    ASSERT_EQ(Run(), 0u);
    const std::vector<std::string> parts = Parts("film.avi");
    ASSERT_EQ(parts.size(), 3u);
    for (const std::string& strDamaged : parts) {
        SCOPED_TRACE(strDamaged);
        const std::string strGood = CTempDir::Read(strDamaged);
        std::string strBad = strGood;
        strBad[strBad.size() / 2] ^= 0x01;
        m_dir.Write("out/" + LastPathComponent(strDamaged), strBad);
        Join().GetFileList()->RemoveAll();
        SetUpJoin(parts, "film.avi");
        Join().m_bDeleteOriginals = true;
        Wnd().m_boxes.clear();
        EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_PART_DAMAGED));
        ASSERT_EQ(Wnd().m_boxes.size(), 1u);
        EXPECT_EQ(Wnd().m_boxes[0].m_strText,
                  "The part " + strDamaged + " is damaged: its checksum does not match.");
        EXPECT_EQ(Wnd().m_boxes[0].m_style, (CBoxStyle{BoxButtons::Ok, BoxIcon::Error}));
        EXPECT_FALSE(CTempDir::Exists(Out("film.avi")));
        for (const std::string& strPart : parts)
            EXPECT_TRUE(CTempDir::Exists(strPart));
        EXPECT_TRUE(m_result.m_checkedList.empty());
        m_dir.Write("out/" + LastPathComponent(strDamaged), strGood);
    }

    Join().m_bDeleteOriginals = false;
    EXPECT_EQ(Run(), 0u);
    EXPECT_EQ(CTempDir::Read(Out("film.avi")), strBytes);
    EXPECT_EQ(m_result.m_checkedList, "film.avi.sha256");
}

// A line of the list names the file of that name in the list's folder, not any file of that
// name: a part of the same name and bytes from another folder is one the list does not name.
TEST_F(ChecksumTest, AListedNameIsTheFileInTheListsFolder) {
    m_dir.MakeFolder("in");
    m_dir.MakeFolder("other");
    const std::string strFirst = m_dir.Write("in/film.avi.001", "first ");
    m_dir.Write("in/film.avi.002", "second");
    const std::string strElsewhere = m_dir.Write("other/film.avi.002", "second");
    ASSERT_EQ(RunShell("cd \"$1\" && sha256sum film.avi.001 film.avi.002 >film.avi.sha256",
                       {m_dir / "in"})
                  .m_nStatus,
              0);
    SetUpJoin({strFirst, strElsewhere}, "film.avi");
    EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_LIST_MISMATCH));
    ASSERT_EQ(Wnd().m_boxes.size(), 1u);
    EXPECT_EQ(Wnd().m_boxes[0].m_strDetail, FormatText(IDS_REASON_NOT_LISTED, strElsewhere));
    EXPECT_FALSE(CTempDir::Exists(Out("film.avi")));
}

// No list, or a list that does not mention the parts: the join goes on as without the check.
TEST_F(ChecksumTest, JoinWithoutAListToCheck) {
    const struct {
        const char* pszCase;
        std::string strList;
    } cases[] = {
        {"no list", ""},
        {"other names", CChecksumList::Line(std::string(64, '0'), "other.001")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        std::filesystem::remove_all(m_dir / "in");
        m_dir.MakeFolder("in");
        const std::string strFirst = m_dir.Write("in/film.avi.001", "first ");
        const std::string strSecond = m_dir.Write("in/film.avi.002", "second");
        if (!c.strList.empty())
            m_dir.Write("in/film.avi.sha256", c.strList);
        Join().GetFileList()->RemoveAll();
        SetUpJoin({strFirst, strSecond}, "film.avi");
        EXPECT_EQ(Run(), 0u);
        EXPECT_EQ(CTempDir::Read(Out("film.avi")), "first second");
        EXPECT_TRUE(m_result.m_checkedList.empty());
        std::filesystem::remove(Out("film.avi"));
    }
    // A file of the list's name that is no list is never passed over: the join fails naming
    // it and its line.
    m_dir.Write("in/film.avi.sha256", "film.avi.001: OK\n");
    EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_LIST_UNREADABLE));
    EXPECT_FALSE(CTempDir::Exists(Out("film.avi")));
}
