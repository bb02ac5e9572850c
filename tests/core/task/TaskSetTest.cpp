// SPDX-License-Identifier: GPL-3.0-or-later
#include "task/TaskSet.h"
#include "task/TaskChoices.h"

#include "support/FaultFileServices.h"
#include "support/TempDir.h"
#include "task/BrowseFolder.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Checks how a task is built from the choices of the command line, how a join finds its parts, and
// what Validate refuses and why. A CTaskSet holds an action together with divide and join options,
// each with its own file list and destination. The tests fill these through the constructor or the
// setters, call Validate, and then read GetErrorDetail for the reason. The helpers build join
// choices and part names and copy a file list into a vector for comparison.
std::vector<std::string> Entries(const CFileList& list) {
    std::vector<std::string> out;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i)
        out.push_back(list.GetText(i));
    return out;
}

// Only the single file name is set and m_fileNames stays empty, so the join looks for the other
// parts of that name itself.
CTaskChoices Join(const std::string& strFile) {
    CTaskChoices info;
    info.m_action = TaskAction::Join;
    info.m_strFileName = strFile;
    return info;
}

// Both ends are included, so equal bounds give one name, which callers take with [0]. Numbers are
// padded to three digits and longer ones stay whole: 5 gives .005 and 1000 gives .1000.
std::vector<std::string> Parts(const std::string& strStem, std::uint32_t nFrom, std::uint32_t nTo) {
    std::vector<std::string> out;
    for (std::uint32_t k = nFrom; k <= nTo; ++k) {
        std::string strDigits = std::to_string(k);
        // The choice of 0 keeps the unsigned subtraction from wrapping once a number has more than
        // three digits.
        strDigits.insert(0, strDigits.size() < 3 ? 3 - strDigits.size() : 0, '0');
        out.push_back(strStem + "." + strDigits);
    }
    return out;
}

// Without a slash find_last_of gives npos, and adding 1 wraps it to 0, so the whole text comes
// back. The tests need the bare name because they build full paths with Parts, while
// CTempDir::Write takes a name inside its folder.
std::string LastName(const std::string& strPath) {
    return strPath.substr(strPath.find_last_of('/') + 1);
}

} // namespace

// A name whose folder holds no other part of it, or that ends in no number, stands alone: the
// parts are what the folder holds, never names made up from a number.
TEST(TaskSetTest, JoinExpansion) {
    for (const char* pszName : {"/x/film.avi.003", "/x/a.12", "/x/a.0003", "/x/a.1", "/x/a.0",
                                "/x/a.", "/x/a.txt", "/x/.003", ".003", "003", "a.1001"}) {
        CTaskSet taskSet(Join(pszName));
        EXPECT_EQ(Entries(*taskSet.GetJoinOpt()->GetFileList()), std::vector<std::string>{pszName});
        // The name goes to the list of the chosen action only.
        EXPECT_TRUE(taskSet.GetDivideOpt()->GetFileList()->IsEmpty());
    }
}

// Parts that split numbered from zero: FILE.000, where it exists, comes first.
TEST(TaskSetTest, JoinExpansionListsPartZeroFirst) {
    CTempDir dir;
    for (const auto& strPart : Parts(dir / "film.avi", 0, 5))
        dir.Write(LastName(strPart), "x");
    // The last part is given on purpose: the list must still begin at .000 and run upwards.
    CTaskSet taskSet(Join(dir / "film.avi.005"));
    EXPECT_EQ(Entries(*taskSet.GetJoinOpt()->GetFileList()), Parts(dir / "film.avi", 0, 5));

    // Without FILE.000 nothing changes.
    std::remove((dir / "film.avi.000").c_str());
    // A second task set is built because the list of the first was filled while .000 still
    // existed.
    CTaskSet without(Join(dir / "film.avi.005"));
    EXPECT_EQ(Entries(*without.GetJoinOpt()->GetFileList()), Parts(dir / "film.avi", 1, 5));
}

// Whichever part is given, the list is the whole set; a missing number refuses the join, naming
// the missing part, before anything is written.
TEST(TaskSetTest, JoinExpansionFindsTheWholeSet) {
    // The cases give a first, middle or last part, with and without .000 and with a gap. nMissing
    // is signed so that -1 can mean none, since 0 is the number of a real part.
    const struct {
        const char* pszCase;
        std::vector<std::uint32_t> existing;
        std::uint32_t nGiven;
        std::vector<std::uint32_t> expected;
        int nMissing; // the part named as missing, -1 for none
    } cases[] = {
        {"from .001", {1, 2, 3, 4, 5, 6}, 1, {1, 2, 3, 4, 5, 6}, -1},
        {"from .000", {0, 1, 2, 3}, 0, {0, 1, 2, 3}, -1},
        {"from .001 with .000", {0, 1, 2}, 1, {0, 1, 2}, -1},
        {"a gap", {1, 2, 4, 5}, 1, {1, 2, 4, 5}, 3},
        {"a gap from the last part", {1, 2, 4, 5}, 5, {1, 2, 4, 5}, 3},
        {"from the last part", {1, 2, 3}, 3, {1, 2, 3}, -1},
        {"from a middle part", {1, 2, 3, 4}, 3, {1, 2, 3, 4}, -1},
        {"the first part alone", {1}, 1, {1}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CTempDir dir;
        const std::string strFolder = dir.MakeFolder("out");
        for (const std::uint32_t k : c.existing)
            dir.Write(LastName(Parts(dir / "f.bin", k, k)[0]), "x");
        const std::string strGiven = Parts(dir / "f.bin", c.nGiven, c.nGiven)[0];
        CTaskSet taskSet(Join(strGiven));
        std::vector<std::string> expected;
        for (const std::uint32_t k : c.expected)
            expected.push_back(Parts(dir / "f.bin", k, k)[0]);
        CJoinOpt& opt = *taskSet.GetJoinOpt();
        EXPECT_EQ(Entries(*opt.GetFileList()), expected);
        // A set with a gap still counts as found; the gap is reported by Validate, not by dropping
        // the list.
        EXPECT_TRUE(opt.IsFoundSet());
        EXPECT_TRUE(opt.m_strTooManyParts.empty());
        // The name and the folder are made valid, so a missing part is the only thing left for
        // Validate to refuse.
        opt.SetJoinedName("joined");
        opt.SetDestFolder(strFolder);
        if (c.nMissing < 0) {
            EXPECT_EQ(taskSet.Validate(), 0u);
            continue;
        }
        EXPECT_EQ(taskSet.Validate(), static_cast<ErrorNumber>(IDS_ERR_PARTS_MISSING));
        EXPECT_EQ(taskSet.GetErrorDetail(),
                  FormatText(IDS_REASON_PART_MISSING,
                             Parts(dir / "f.bin", static_cast<std::uint32_t>(c.nMissing),
                                   static_cast<std::uint32_t>(c.nMissing))[0]));
        // The same list made anew is still the set; a list edited by hand is joined as given.
        opt.GetFileList()->RemoveAll();
        // Putting the same entries back in the same order restores the found set: what counts is
        // what the list holds, not how it was filled.
        for (const auto& strPart : expected)
            opt.GetFileList()->Add(strPart);
        EXPECT_EQ(taskSet.Validate(), static_cast<ErrorNumber>(IDS_ERR_PARTS_MISSING));
        // The first part is added a second time, so the list no longer equals the found set. From
        // then on the gap at .003 is not refused, and neither is the repeated entry.
        opt.GetFileList()->Add(expected.front());
        EXPECT_FALSE(opt.IsFoundSet());
        EXPECT_EQ(taskSet.Validate(), 0u);
    }
}

// A join from a name without a number says where a join starts, and names the first part.
TEST(TaskSetTest, JoinFromANameWithoutNumber) {
    CTempDir dir;
    const std::string strFolder = dir.MakeFolder("out");
    dir.Write("film.avi", "x");
    dir.Write("film.avi.001", "x");
    CTaskSet taskSet(Join(dir / "film.avi"));
    // No joined name is set yet, and that is what makes Validate ask for a numbered part here.
    taskSet.GetJoinOpt()->SetDestFolder(strFolder);
    EXPECT_EQ(taskSet.Validate(), static_cast<ErrorNumber>(IDS_ERR_NOT_A_PART));
    EXPECT_EQ(taskSet.GetErrorDetail(), FormatText(IDS_REASON_START_FROM, dir / "film.avi.001"));
    // With a joined name given, the file is joined as named.
    taskSet.GetJoinOpt()->SetJoinedName("copy");
    // The list has not changed between the two checks; the explicit name alone turns the refusal
    // into a join of film.avi as it stands.
    EXPECT_EQ(taskSet.Validate(), 0u);
}

// Past the bound the part stands alone and the join is refused, never run with that part only;
// a date-like number costs nothing.
TEST(TaskSetTest, JoinExpansionBound) {
    const std::uint64_t nBound = CJoinOpt::MAX_EXPANDED_PARTS;
    // The bound is read from the class instead of being repeated here, but it must allow at least
    // a million parts.
    ASSERT_GE(nBound, 1000000u);
    {
        // Within the bound, and nothing in the folder: the name stands alone.
        CTaskSet taskSet(Join("/x/a." + std::to_string(nBound + 1)));
        // The bound counts the parts after the first, so the number one above it is still within.
        // With a bound of 1000000, a.1000001 would pass and a.1000002 would not.
        const CFileList& list = *taskSet.GetJoinOpt()->GetFileList();
        EXPECT_EQ(list.GetCount(), 1u);
        EXPECT_TRUE(taskSet.GetJoinOpt()->m_strTooManyParts.empty());
    }
    CTempDir dir;
    const std::string strFolder = dir.MakeFolder("out");
    for (const std::string& strName :
         {"a." + std::to_string(nBound + 2), std::string("photo.20261221"),
          std::string("a.99999999999999999999")}) {
        // Each file really exists, so the refusal comes from its number. The twenty nines do not
        // fit 64 bits and must still count as too many instead of wrapping to a small number.
        CTaskSet taskSet(Join(dir.Write(strName, "x")));
        CJoinOpt& opt = *taskSet.GetJoinOpt();
        EXPECT_EQ(Entries(*opt.GetFileList()), std::vector<std::string>{dir / strName});
        opt.SetJoinedName("joined");
        opt.SetDestFolder(strFolder);
        EXPECT_EQ(taskSet.Validate(), static_cast<ErrorNumber>(IDS_ERR_TOO_MANY_PARTS)) << strName;
        // The detail is the path of the given part, without further text.
        EXPECT_EQ(taskSet.GetErrorDetail(), dir / strName);
        // A list made anew (in the window) is another list.
        opt.GetFileList()->Add(dir / strName);
        EXPECT_EQ(taskSet.Validate(), 0u) << strName;
    }

    // Counted the same way after the first part.
    for (const auto& strPart : Parts(dir / "b", 1, 5))
        dir.Write(LastName(strPart), "x");
    // ExpandParts is called directly because it takes the bound as an argument, which lets five
    // files stand in for a million. Four parts follow b.001: a bound of 4 takes all five.
    CJoinOpt within;
    within.ExpandParts(dir / "b.001", 4);
    EXPECT_EQ(Entries(*within.GetFileList()), Parts(dir / "b", 1, 5));
    EXPECT_TRUE(within.m_strTooManyParts.empty());
    CJoinOpt past;
    // With a bound of 3 the given part stays alone in the list, and m_strTooManyParts keeps its
    // path as the mark of the refusal.
    past.ExpandParts(dir / "b.001", 3);
    EXPECT_EQ(Entries(*past.GetFileList()), std::vector<std::string>{dir / "b.001"});
    EXPECT_EQ(past.m_strTooManyParts, dir / "b.001");
}

TEST(TaskSetTest, ConstructionFromCommandLine) {
    CTaskChoices info;
    // The name looks like a part, but a divide takes it as an ordinary file and adds nothing to
    // the list.
    info.m_strFileName = "/x/a.003";
    info.m_nPartSize = 2048;
    CTaskSet divide(info);
    EXPECT_EQ(divide.GetAction(), TaskAction::Divide);
    EXPECT_EQ(divide.GetDivideOpt()->GetPartSize(), 2048u);
    EXPECT_EQ(Entries(*divide.GetDivideOpt()->GetFileList()), std::vector<std::string>{"/x/a.003"});

    // A size of 0 stands for none given, so the default of 1457664 bytes stays in force.
    info.m_nPartSize = 0;
    CTaskSet zero(info);
    EXPECT_EQ(zero.GetDivideOpt()->GetPartSize(), 1457664u);

    info.m_action = TaskAction::Join;
    // The size is set again to show that a join ignores it: the divide options keep their default.
    info.m_nPartSize = 2048;
    CTaskSet join(info);
    EXPECT_EQ(join.GetAction(), TaskAction::Join);
    EXPECT_EQ(join.GetDivideOpt()->GetPartSize(), 1457664u);
    // The folder holds nothing: the part stands alone.
    EXPECT_EQ(join.GetJoinOpt()->GetFileList()->GetCount(), 1u);
}

// The long options fill in the options of the task they belong to; the others stay at their
// defaults.
TEST(TaskSetTest, ChoicesOfTheCommandLine) {
    // The same choices serve every task below, with only the action or the files changed in
    // between, so any difference in the options comes from that change.
    CTaskChoices info;
    info.m_strFileName = "/x/a.003";
    info.m_fileNames = {"/x/a.003"};
    info.m_nPartCount = 7;
    info.m_bByPartCount = true;
    info.m_bCreateBatch = true;
    info.m_bCreateChecksums = true;
    info.m_bCreateScript = true;
    info.m_bDeleteOriginals = true;
    info.m_strDestFolder = "/y";
    info.m_strJoinedName = "b.bin";
    CTaskSet divide(info);
    const CDivideOpt* pDivide = divide.GetDivideOpt();
    EXPECT_EQ(pDivide->GetPartCount(), 7u);
    EXPECT_TRUE(pDivide->m_bByPartCount);
    EXPECT_TRUE(pDivide->m_bCreateBatch);
    EXPECT_TRUE(pDivide->m_bCreateChecksums);
    EXPECT_TRUE(pDivide->m_bCreateScript);
    EXPECT_TRUE(pDivide->m_bDeleteOriginals);
    EXPECT_EQ(pDivide->GetDestFolder(), "/y");
    // The joined name and the folder were both given, yet a divide leaves the join options empty.
    EXPECT_EQ(divide.GetJoinOpt()->GetJoinedName(), "");
    EXPECT_EQ(divide.GetJoinOpt()->GetDestFolder(), "");

    // With the action changed, the folder and the wish to delete the originals go to the join, and
    // the divide options fall back to defaults, such as 5 parts.
    info.m_action = TaskAction::Join;
    CTaskSet join(info);
    const CJoinOpt* pJoin = join.GetJoinOpt();
    EXPECT_EQ(pJoin->GetJoinedName(), "b.bin");
    EXPECT_EQ(pJoin->GetDestFolder(), "/y");
    EXPECT_TRUE(pJoin->m_bDeleteOriginals);
    EXPECT_EQ(join.GetDivideOpt()->GetPartCount(), 5u);
    EXPECT_FALSE(join.GetDivideOpt()->m_bCreateBatch);
    EXPECT_FALSE(join.GetDivideOpt()->m_bCreateChecksums);
    EXPECT_FALSE(join.GetDivideOpt()->m_bCreateScript);

    // Several files after -j are the list as it stands: no expansion, in the order given.
    info.m_strFileName = "/x/c.002";
    // The names are neither sorted nor of one stem, and the last has no number, so sorting or
    // expanding the list would show.
    info.m_fileNames = {"/x/c.002", "/x/a.003", "/x/b"};
    CTaskSet list(info);
    EXPECT_EQ(Entries(*list.GetJoinOpt()->GetFileList()), info.m_fileNames);
    // A divide takes the first only.
    info.m_action = TaskAction::Divide;
    CTaskSet first(info);
    EXPECT_EQ(Entries(*first.GetDivideOpt()->GetFileList()), std::vector<std::string>{"/x/c.002"});
}

TEST(TaskSetTest, Validate) {
    CTempDir dir;
    const std::string strFile = dir.Write("film.avi", "data");
    const std::string strFolder = dir.MakeFolder("out");
    // The list and the destination can be filled for either task, so each case names which options
    // it is about. About stands for a set without an action.
    enum class Opt { Divide, Join, About };
    // Several cases are wrong in more than one way and fix which error comes first: a join without
    // files, name or folder reports the files. One missing file among good ones refuses the whole
    // list, while the same file twice is accepted. A name of 255 bytes passes and one of 256 does
    // not.
    const struct {
        Opt nOpt;
        std::vector<std::string> files;
        std::string strFolder;
        std::string strName;
        ErrorNumber nExpected;
    } cases[] = {
        {Opt::About, {strFile}, strFolder, "x", IDS_ERR_NO_ACTION},
        // The name comes from the list: an empty list is what is wrong.
        {Opt::Join, {}, "", "", IDS_ERR_NO_FILES},
        // Only what the system forbids: Windows' characters are ordinary here.
        {Opt::Join, {strFile}, strFolder, "a/b", IDS_ERR_JOINED_NAME},
        {Opt::Join, {strFile}, strFolder, "/", IDS_ERR_JOINED_NAME},
        {Opt::Join, {strFile}, strFolder, "db-2024-05-01T03:00:00.tar.gz", 0},
        {Opt::Join, {strFile}, strFolder, "a|b\\c\"d<e>f*g?h", 0},
        {Opt::Join, {strFile}, strFolder, "...", 0},
        // Names of folders, and names longer than a folder can hold.
        {Opt::Join, {strFile}, strFolder, ".", IDS_ERR_JOINED_NAME},
        {Opt::Join, {strFile}, strFolder, "..", IDS_ERR_JOINED_NAME},
        {Opt::Join, {strFile}, strFolder, std::string(256, 'n'), IDS_ERR_JOINED_NAME},
        {Opt::Join, {strFile}, strFolder, std::string(255, 'n'), 0},
        {Opt::Join, {}, strFolder, "my file", IDS_ERR_NO_FILES},
        {Opt::Join, {strFile, dir / "missing"}, strFolder, "my file", IDS_ERR_NO_FILES},
        {Opt::Join, {strFile, strFile}, strFolder, "my file", 0},
        {Opt::Join, {strFile}, strFile, "x", IDS_ERR_DEST_FOLDER},
        {Opt::Divide, {}, strFolder, "", IDS_ERR_NO_FILES},
        {Opt::Divide, {strFile}, "", "", IDS_ERR_DEST_FOLDER},
        {Opt::Divide, {strFile}, dir / "missing", "", IDS_ERR_DEST_FOLDER},
        {Opt::Divide, {strFile}, strFile, "", IDS_ERR_DEST_FOLDER},
        {Opt::Divide, {strFile}, strFolder, "", 0},
    };
    for (const auto& c : cases) {
        // The braces matter: with parentheses the line would declare a function instead of a
        // variable.
        CTaskSet taskSet{CTaskChoices()};
        // The pointer to the common base lets the files and the folder be filled in the same way
        // for both tasks.
        CTaskOpt* pOpt = taskSet.GetDivideOpt();
        if (c.nOpt == Opt::Join) {
            taskSet.SetAction(TaskAction::Join);
            pOpt = taskSet.GetJoinOpt();
            taskSet.GetJoinOpt()->SetJoinedName(c.strName);
        } else if (c.nOpt == Opt::About) {
            // The files and the folder of this case still go to the divide options, so nothing but
            // the missing action can be refused.
            taskSet.SetAction(TaskAction::NoAction);
        }
        for (const auto& strPath : c.files)
            pOpt->GetFileList()->Add(strPath);
        pOpt->SetDestFolder(c.strFolder);
        EXPECT_EQ(taskSet.Validate(), c.nExpected)
            << static_cast<int>(c.nOpt) << " " << c.strFolder << " " << c.strName;
    }
}

// The detail of a validation error says why: a destination that is a link says where it points
// and why it fails there, and a status query that fails once is reported with its reason even
// though a second look would pass.
TEST(TaskSetTest, ValidationDetailSaysWhy) {
    CTempDir dir;
    const std::string strFile = dir.Write("f", "1");
    const std::string strFolder = dir.MakeFolder("d");
    ::symlink((dir / "nowhere").c_str(), (dir / "dangling").c_str());
    ::symlink("loop2", (dir / "loop1").c_str());
    ::symlink("loop1", (dir / "loop2").c_str());
    ::symlink("f", (dir / "to-file").c_str());
    ::symlink("d", (dir / "to-folder").c_str());
    // An empty detail marks a valid destination. In the expected texts the slash binds before the
    // plus, so each one joins a path and its message. A link's target is quoted as stored in the
    // link: a full path for dangling, but only "f" for to-file.
    const struct {
        std::string m_strDest;
        std::string m_strDetail;
    } cases[] = {
        {dir / "dangling",
         dir / "dangling: A symbolic link to " + dir / "nowhere: No such file or directory"},
        {dir / "loop1", dir / "loop1: A symbolic link to loop2: Too many levels of symbolic links"},
        {dir / "to-file", dir / "to-file: A symbolic link to f: Not a directory"},
        {dir / "missing", dir / "missing: No such file or directory"},
        {strFile, strFile + ": Not a directory"},
        {dir / "to-folder", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_strDest);
        CTaskSet taskSet{CTaskChoices()};
        taskSet.GetDivideOpt()->GetFileList()->Add(strFile);
        taskSet.GetDivideOpt()->SetDestFolder(c.m_strDest);
        // The expected error follows from the detail, so a case cannot ask for a reason without an
        // error.
        EXPECT_EQ(taskSet.Validate(), c.m_strDetail.empty() ? 0u : IDS_ERR_DEST_FOLDER);
        // After a successful check the detail is empty, as the link to a real folder shows.
        EXPECT_EQ(taskSet.GetErrorDetail(), c.m_strDetail);
    }

    // A joined name that cannot be a file's, with why.
    const struct {
        // Each detail is the name, a colon and the reason. An empty name leaves nothing to put in
        // front, so its reason stands alone.
        std::string m_strName;
        std::string m_strDetail;
    } names[] = {
        {"", LoadText(IDS_REASON_EMPTY_NAME)},
        {".", ".: Is a directory"},
        {"..", "..: Is a directory"},
        {"a/b", "a/b: " + LoadText(IDS_REASON_SLASH_IN_NAME)},
        {std::string(256, 'n'), std::string(256, 'n') + ": File name too long"},
    };
    for (const auto& c : names) {
        SCOPED_TRACE(c.m_strName);
        CTaskSet taskSet{CTaskChoices()};
        taskSet.SetAction(TaskAction::Join);
        // The list and the folder are valid, which leaves the joined name as the only thing to
        // refuse.
        taskSet.GetJoinOpt()->GetFileList()->Add(strFile);
        taskSet.GetJoinOpt()->SetDestFolder(strFolder);
        taskSet.GetJoinOpt()->SetJoinedName(c.m_strName);
        EXPECT_EQ(taskSet.Validate(), static_cast<ErrorNumber>(IDS_ERR_JOINED_NAME));
        EXPECT_EQ(taskSet.GetErrorDetail(), c.m_strDetail);
    }
    // No folder at all, and a name the batch file cannot carry.
    {
        CTaskSet taskSet{CTaskChoices()};
        taskSet.GetDivideOpt()->GetFileList()->Add(strFile);
        // The destination was never set, so the detail says that none was given instead of naming
        // a path.
        EXPECT_EQ(taskSet.Validate(), static_cast<ErrorNumber>(IDS_ERR_DEST_FOLDER));
        EXPECT_EQ(taskSet.GetErrorDetail(), LoadText(IDS_REASON_NO_FOLDER_GIVEN));
        const std::string strAwkward = dir.Write("a|b", "1");
        // The earlier file is taken out so that the one with the awkward name is the only entry
        // the detail can mean.
        taskSet.GetDivideOpt()->GetFileList()->RemoveAll();
        taskSet.GetDivideOpt()->GetFileList()->Add(strAwkward);
        taskSet.GetDivideOpt()->SetDestFolder(strFolder);
        taskSet.GetDivideOpt()->m_bCreateBatch = true;
        // The file exists and its name is legal on the system; it is the batch file asked for
        // above that cannot hold it. The detail is the file's path alone.
        EXPECT_EQ(taskSet.Validate(), static_cast<ErrorNumber>(IDS_ERR_BATCH_NAME));
        EXPECT_EQ(taskSet.GetErrorDetail(), strAwkward);
    }

    // Declared before the task set that uses it, so it is destroyed after it.
    CFaultFileServices files;
    CTaskSet taskSet{CTaskChoices(), files};
    taskSet.GetDivideOpt()->GetFileList()->Add(strFile);
    taskSet.GetDivideOpt()->SetDestFolder(strFolder);
    // The failure is armed only after the list and the folder are filled, so that its single use
    // falls within Validate. The key is just the end of the file's path.
    files.m_failStatusOnce["/f"] = EIO;
    EXPECT_EQ(taskSet.Validate(), static_cast<ErrorNumber>(IDS_ERR_NO_FILES));
    // The reason must come from the same look that failed: a second query made to find the reason
    // would succeed and have nothing to report.
    EXPECT_EQ(taskSet.GetErrorDetail(), strFile + ": Input/output error");
    // The failure has been used up, so the unchanged task now passes.
    EXPECT_EQ(taskSet.Validate(), 0u);
}

TEST(TaskSetTest, SetActionAndSetters) {
    CTaskSet taskSet{CTaskChoices()};
    // The setter stores a value that matches no task and hands it back; the refusal comes later,
    // from Validate.
    EXPECT_EQ(taskSet.SetAction(static_cast<TaskAction>(7)), static_cast<TaskAction>(7));
    EXPECT_EQ(taskSet.GetAction(), static_cast<TaskAction>(7));
    EXPECT_EQ(taskSet.Validate(), static_cast<ErrorNumber>(IDS_ERR_NO_ACTION));
    EXPECT_EQ(taskSet.SetAction(TaskAction::NoAction), TaskAction::NoAction);
    EXPECT_EQ(taskSet.Validate(), static_cast<ErrorNumber>(IDS_ERR_NO_ACTION));

    CDivideOpt* pOpt = taskSet.GetDivideOpt();
    // Each setter returns the value now in force, and 0 leaves that value alone: first the
    // default, further down the 10 and the 3 set in between.
    EXPECT_EQ(pOpt->SetPartSize(0), 1457664u);
    EXPECT_EQ(pOpt->SetPartCount(0), 5u);
    EXPECT_EQ(pOpt->SetPartSize(10), 10u);
    EXPECT_EQ(pOpt->SetPartCount(3), 3u);
    EXPECT_EQ(pOpt->SetPartSize(0), 10u);
    EXPECT_EQ(pOpt->SetPartCount(0), 3u);
    EXPECT_EQ(taskSet.GetJoinOpt()->SetJoinedName("x"), "x");
}

TEST(TaskSetTest, ResetGivesFreshDefaults) {
    CTempDir dir;
    CTaskChoices info;
    // A size other than the default is given at construction, so that Reset can be seen to drop it
    // too.
    info.m_nPartSize = 2048;
    info.m_strFileName = dir.Write("f", "1");
    CTaskSet taskSet(info);
    CDivideOpt* pDivide = taskSet.GetDivideOpt();
    pDivide->SetPartCount(9);
    pDivide->m_bCreateBatch = true;
    pDivide->m_bByPartCount = true;
    pDivide->m_bDeleteOriginals = true;
    pDivide->SetDestFolder(dir.Path());
    taskSet.GetJoinOpt()->SetJoinedName("j");
    taskSet.GetJoinOpt()->GetFileList()->Add(info.m_strFileName);
    // The action is moved away from Divide, or the check after Reset would pass without Reset
    // doing anything.
    taskSet.SetAction(TaskAction::Join);

    taskSet.Reset();
    EXPECT_EQ(taskSet.GetAction(), TaskAction::Divide);
    // The options are fetched anew after Reset instead of being read through pDivide, which
    // nothing here promises to be still valid.
    const CDivideOpt* pNew = taskSet.GetDivideOpt();
    EXPECT_EQ(pNew->GetPartCount(), 5u);
    // Reset goes back to the built-in default, not to the 2048 the set was constructed with; the
    // file given at construction is gone from the list as well.
    EXPECT_EQ(pNew->GetPartSize(), 1457664u);
    EXPECT_FALSE(pNew->m_bCreateBatch);
    EXPECT_FALSE(pNew->m_bByPartCount);
    EXPECT_FALSE(pNew->m_bDeleteOriginals);
    EXPECT_TRUE(pNew->GetFileList()->IsEmpty());
    EXPECT_EQ(pNew->GetDestFolder(), "");
    EXPECT_EQ(taskSet.GetJoinOpt()->GetJoinedName(), "");
    EXPECT_TRUE(taskSet.GetJoinOpt()->GetFileList()->IsEmpty());
    // Back at a divide with nothing in its list, the first complaint is about the files, although
    // the folder is empty too.
    EXPECT_EQ(taskSet.Validate(), static_cast<ErrorNumber>(IDS_ERR_NO_FILES));
}

TEST(TaskSetTest, FileDialogsStartInTheHomeFolder) {
    // Checked before HOME is touched, so it must hold in whatever environment the tests run.
    EXPECT_FALSE(GetBrowseFolder().empty());
    const char* pszHome = std::getenv("HOME");
    // The value is copied because the text getenv points to may change with the next setenv or
    // unsetenv. Afterwards the pointer only tells whether HOME was set at all.
    const std::string strHome = pszHome ? pszHome : "";
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(GetBrowseFolder(), "/home/someone");
    // Without HOME the user's entry in the password database tells.
    ::unsetenv("HOME");
    EXPECT_FALSE(GetBrowseFolder().empty());
    // The environment is shared by the whole process, so HOME is put back for later tests. If it
    // was not set at the start, the unsetenv above has already restored that state.
    if (pszHome)
        ::setenv("HOME", strHome.c_str(), 1);
}
