#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#ifndef QUARVEL_BINARY
#error "QUARVEL_BINARY names the program under test"
#endif

namespace {

using CRun = CProgramRun;

// The real program, without a display, as a script or a terminal user without X would run it.
CRun RunQuarvel(const std::vector<std::string>& args, const std::string& strInput = "") {
    return RunProgram(QUARVEL_BINARY, args, strInput);
}

} // namespace

TEST(TerminalTest, DivideAndJoinBack) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("film.avi", 2500000);
    const std::string strBytes = CTempDir::Read(strSource);
    CRun run = RunQuarvel({"/c", "/s1000000", strSource});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strErr, "Dividing part 1 of 3...\nDividing part 2 of 3...\n"
                            "Dividing part 3 of 3...\n");
    EXPECT_EQ(
        CTempDir::List(dir.Path()),
        (std::vector<std::string>{"film.avi", "film.avi.001", "film.avi.002", "film.avi.003"}));

    std::remove(strSource.c_str());
    run = RunQuarvel({"/c", "/j", dir / "film.avi.003"});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strErr, "Joining part 1 of 3...\nJoining part 2 of 3...\n"
                            "Joining part 3 of 3...\n");
    EXPECT_EQ(CTempDir::Read(strSource), strBytes);
}

TEST(TerminalTest, ReplaceQuestion) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("a.bin", 10);
    dir.Write("a.bin.001", "old");
    const std::string strQuestion = "Confirm File Replace: " + dir / "a.bin.001" +
                                    " already exists.\nDo you want to replace it? [y/N] ";

    // No input at all answers No: the old file stays.
    CRun run = RunQuarvel({"/c", strSource});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_strErr, "Dividing part 1 of 1...\n" + strQuestion +
                                "\nError: The operation was aborted by the user.\n");
    EXPECT_EQ(CTempDir::Read(dir / "a.bin.001"), "old");

    for (const char* pszNo : {"n\n", "\n", "maybe\n"}) {
        run = RunQuarvel({"/c", strSource}, pszNo);
        EXPECT_EQ(run.m_nStatus, 1) << pszNo;
        EXPECT_EQ(CTempDir::Read(dir / "a.bin.001"), "old");
    }
    for (const char* pszYes : {"y\n", "YES\n", "Yes"}) {
        dir.Write("a.bin.001", "old");
        run = RunQuarvel({"/c", strSource}, pszYes);
        EXPECT_EQ(run.m_nStatus, 0) << pszYes << run.m_strErr;
        EXPECT_EQ(CTempDir::Read(dir / "a.bin.001"), CTempDir::Read(strSource));
    }
}

TEST(TerminalTest, ValidationErrors) {
    CTempDir dir;
    dir.MakeFolder("folder");
    const struct {
        std::vector<std::string> args;
        const char* pszError;
    } cases[] = {
        {{"/c"}, "You haven't selected any files yet, they don't exist, or they are corrupted."},
        {{"/c", "/j"}, "The joined file name is not correct."},
        {{"/c", dir / "missing"},
         "You haven't selected any files yet, they don't exist, or they are corrupted."},
        {{"/c", dir / "folder"},
         "You haven't selected any files yet, they don't exist, or they are corrupted."},
        {{"/c", "/j", dir / "missing.003"},
         "You haven't selected any files yet, they don't exist, or they are corrupted."},
        // A part without a number suffix gives no joined name.
        {{"/c", "/j", dir.Write("data.bin", "x")}, "The joined file name is not correct."},
    };
    for (const auto& c : cases) {
        const auto before = CTempDir::List(dir.Path());
        const CRun run = RunQuarvel(c.args);
        EXPECT_EQ(run.m_nStatus, 1) << c.args.back();
        EXPECT_EQ(run.m_strErr, std::string("Error: ") + c.pszError + "\n") << c.args.back();
        EXPECT_EQ(CTempDir::List(dir.Path()), before);
    }
}

TEST(TerminalTest, EmptyFile) {
    CTempDir dir;
    const std::string strSource = dir.Write("empty", "");
    const CRun run = RunQuarvel({"/c", strSource});
    EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strErr, "");
    EXPECT_FALSE(CTempDir::Exists(dir / "empty.001"));
}

TEST(TerminalTest, AwkwardNames) {
    for (const char* pszName : {"my film.avi", "100% done", "caf\xe9 \xff.bin", "'quoted'"}) {
        CTempDir dir;
        const std::string strSource = dir.WriteRandom(pszName, 3000);
        const std::string strBytes = CTempDir::Read(strSource);
        CRun run = RunQuarvel({"/c", "/s1000", strSource});
        ASSERT_EQ(run.m_nStatus, 0) << pszName << run.m_strErr;
        std::remove(strSource.c_str());
        run = RunQuarvel({"-c", "-j", dir / (std::string(pszName) + ".003")});
        ASSERT_EQ(run.m_nStatus, 0) << pszName << run.m_strErr;
        EXPECT_EQ(CTempDir::Read(strSource), strBytes) << pszName;
    }
}

// A double quote divides, but no joined name may hold one.
TEST(TerminalTest, QuoteInTheName) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("say \"hi\"", 30);
    CRun run = RunQuarvel({"/c", "/s10", strSource});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(CTempDir::List(dir.Path()).size(), 4u);
    run = RunQuarvel({"/c", "/j", strSource + ".003"});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_strErr, "Error: The joined file name is not correct.\n");
}

// A join checks its parts against the list sha256sum made beside them, and says so; a damaged
// part ends it without the joined file.
TEST(TerminalTest, JoinChecksAgainstTheList) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("film.avi", 3000);
    const std::string strBytes = CTempDir::Read(strSource);
    CRun run = RunQuarvel({"/c", "/s1000", strSource});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    std::remove(strSource.c_str());
    run = RunShell("cd \"$1\" && sha256sum film.avi.00? >film.avi.sha256", {dir.Path()});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;

    run = RunQuarvel({"/c", "/j", dir / "film.avi.003"});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strErr, "Joining part 1 of 3...\nJoining part 2 of 3...\n"
                            "Joining part 3 of 3...\nChecked against film.avi.sha256\n");
    EXPECT_EQ(CTempDir::Read(strSource), strBytes);

    std::remove(strSource.c_str());
    dir.Write("film.avi.002", std::string(1000, 'x'));
    run = RunQuarvel({"/c", "/j", dir / "film.avi.003"});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_strErr, "Joining part 1 of 3...\nJoining part 2 of 3...\nError: The part " +
                                dir / "film.avi.002" +
                                " is damaged: its checksum does not match.\n");
    EXPECT_FALSE(CTempDir::Exists(strSource));
}
