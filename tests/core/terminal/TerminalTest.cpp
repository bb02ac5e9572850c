// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/LoopMount.h"
#include "support/MountedImage.h"
#include "support/OrdinaryUser.h"
#include "support/ProgramChild.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "terminal/CmdLineOptions.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef QUARVEL_BINARY
#error "QUARVEL_BINARY names the program under test"
#endif

namespace {

using CRun = CProgramRun;

// The real program, without a display, as a script or a terminal user without X would run it.
CRun RunQuarvel(const std::vector<std::string>& args, const std::string& strInput = "") {
    return RunProgram(QUARVEL_BINARY, args, strInput);
}

// Every file below strFolder with its bytes: what a run must leave as it was.
std::map<std::string, std::string> FilesBelow(const std::string& strFolder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(strFolder))
        files[entry.path()] = entry.is_regular_file() ? CTempDir::Read(entry.path()) : "(folder)";
    return files;
}

// The program as an ordinary user runs it, for what such a user may not do: root reads and
// writes every file and folder, so under root the run is the user nobody's, from a copy of the
// program that user may reach.
class COrdinaryUserProgram {
public:
    COrdinaryUserProgram() : m_strProgram(m_bin / "quarvel") {
        std::filesystem::copy_file(QUARVEL_BINARY, m_strProgram);
        for (const std::string& strPath : {m_bin.Path(), m_strProgram})
            EXPECT_EQ(::chmod(strPath.c_str(), 0755), 0) << strPath;
    }
    CRun Run(const std::vector<std::string>& args) const {
        return RunProgram(m_strProgram, args, "", [] {
            if (!BecomeOrdinaryUser())
                ::_exit(125);
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
        });
    }

private:
    CTempDir m_bin;
    std::string m_strProgram;
};

// A FAT or exFAT file system in an image file, mounted by the kernel's driver where it has one
// and through FUSE otherwise; empty (Path() "") where neither works (not root, no loop devices,
// no /dev/fuse).
class CFatImage {
public:
    CFatImage(const char* pszMkfs, const char* pszKernelType, const char* pszFuseMount)
        : m_strImage(m_dir / "fs.img"), m_strMount(m_dir.MakeFolder("mnt")) {
        if (::geteuid() != 0)
            return;
        const CRun made = RunShell("truncate -s 64M \"$1\" && " + std::string(pszMkfs) +
                                       " \"$1\" >/dev/null 2>&1",
                                   {m_strImage});
        if (made.m_nStatus != 0)
            return;
        if (RunShell(std::string("mount -o loop -t ") + pszKernelType +
                         " \"$1\" \"$2\" 2>/dev/null",
                     {m_strImage, m_strMount})
                .m_nStatus == 0) {
            m_strUnmount = "umount \"$1\"";
        } else if (RunShell(std::string(pszFuseMount) + " \"$1\" \"$2\" >/dev/null 2>&1",
                            {m_strImage, m_strMount})
                       .m_nStatus == 0) {
            m_strUnmount = "fusermount -u \"$1\" || fusermount3 -u \"$1\"";
        }
    }
    ~CFatImage() {
        if (!m_strUnmount.empty())
            RunShell(m_strUnmount, {m_strMount});
    }
    CFatImage(const CFatImage&) = delete;
    CFatImage& operator=(const CFatImage&) = delete;

    std::string Path() const { return m_strUnmount.empty() ? std::string() : m_strMount; }

private:
    CTempDir m_dir;
    std::string m_strImage;
    std::string m_strMount;
    std::string m_strUnmount;
};

} // namespace

TEST(TerminalTest, DivideAndJoinBack) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("film.avi", 2500000);
    const std::string strBytes = CTempDir::Read(strSource);
    CRun run = RunQuarvel({"/c", "/s1000000", strSource});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strErr, "Dividing part 1 of 3...\nDividing part 2 of 3...\n"
                            "Dividing part 3 of 3...\nfilm.avi: 3 parts of 976.6 KiB in " +
                                dir.Path() + "\n");
    EXPECT_EQ(
        CTempDir::List(dir.Path()),
        (std::vector<std::string>{"film.avi", "film.avi.001", "film.avi.002", "film.avi.003"}));

    std::remove(strSource.c_str());
    run = RunQuarvel({"/c", "/j", dir / "film.avi.003"});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strErr, "Joining part 1 of 3...\nJoining part 2 of 3...\n"
                            "Joining part 3 of 3...\nfilm.avi joined from 3 parts in " +
                                dir.Path() + "\n");
    EXPECT_EQ(CTempDir::Read(strSource), strBytes);
}

TEST(TerminalTest, ReplaceQuestion) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("a.bin", 10);
    dir.Write("a.bin.001", "old");
    const std::string strQuestion = "Confirm File Replace: " + dir / "a.bin.001" +
                                    " already exists.\nDo you want to replace it? [y/N/a] ";

    // No input at all takes the safe answer, and the error says why the file stayed.
    CRun run = RunQuarvel({"/c", strSource});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_strErr, "Dividing part 1 of 1...\n" + strQuestion +
                                "\nquarvel: " + dir / "a.bin.001" +
                                " already exists and was not replaced: no answer could be read "
                                "(--yes replaces it).\n");
    EXPECT_EQ(CTempDir::Read(dir / "a.bin.001"), "old");

    // An answer of No is the user's.
    for (const char* pszNo : {"n\n", "\n", "maybe\n", "no"}) {
        run = RunQuarvel({"/c", strSource}, pszNo);
        EXPECT_EQ(run.m_nStatus, 1) << pszNo;
        EXPECT_NE(run.m_strErr.find("quarvel: The operation was aborted by the user.\n"),
                  std::string::npos)
            << run.m_strErr;
        EXPECT_EQ(CTempDir::Read(dir / "a.bin.001"), "old");
    }
    for (const char* pszYes : {"y\n", "YES\n", "Yes"}) {
        dir.Write("a.bin.001", "old");
        run = RunQuarvel({"/c", strSource}, pszYes);
        EXPECT_EQ(run.m_nStatus, 0) << pszYes << run.m_strErr;
        EXPECT_EQ(CTempDir::Read(dir / "a.bin.001"), CTempDir::Read(strSource));
    }
}

// The error, and on the next line the entry that fails and why, or the reason in a line of its
// own where a file cannot be one to divide or join; nothing is written.
TEST(TerminalTest, ValidationErrors) {
    CTempDir dir;
    dir.MakeFolder("folder");
    dir.Write("p.001", "x");
    dir.Write("q.001", "x");
    dir.Write("q.003", "x");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir / "p.002").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir((dir / "locked").c_str(), 0), 0);
    const std::string strNoFiles =
        "You haven't selected any files yet, they don't exist, or they are corrupted.";
    const std::string strBadName = "The joined file name is not correct.";
    const std::string strStream = " is a pipe or a device, not a file: it has no length to divide "
                                  "or join.";
    const struct {
        std::vector<std::string> args;
        std::string strError;
        std::string strDetail;
    } cases[] = {
        {{"/c", dir / "missing"}, dir / "missing does not exist.", ""},
        {{"/c", dir / "folder"}, dir / "folder is a folder, not a file.", ""},
        // A pipe among the parts fails before the joined file is made.
        {{"/c", "/j", dir / "p.002"}, dir / "p.002" + strStream, ""},
        {{"/c", "/j", dir / "missing.003"}, dir / "missing.003 does not exist.", ""},
        {{"/c", "/j", dir / "q.003"},
         "A part of this set is missing, so nothing was joined. Put the missing parts back beside "
         "the others, then join again.",
         dir / "q.002 is missing"},
        // Files named one by one are files, not parts of a set.
        {{"/c", "/j", "--name=all", dir / "q.001", dir / "other"},
         dir / "other does not exist.",
         ""},
        // A join starts from a numbered part: the first one is named where it exists.
        {{"/c", "/j", dir.Write("data.bin", "x")},
         "A join starts from a numbered part (such as NAME.001), not from the joined file's name.",
         dir / "data.bin: The name ends in no part number"},
        {{"/c", "/j", dir / "p"},
         "A join starts from a numbered part (such as NAME.001), not from the joined file's name.",
         "Join from " + dir / "p.001, the first part"},
        // Parts named ..001 would join into ".".
        {{"/c", "/j", dir.Write("..001", "x")}, strBadName, ".: Is a directory"},
    };
    for (const auto& c : cases) {
        const auto before = CTempDir::List(dir.Path());
        const CRun run = RunQuarvel(c.args);
        EXPECT_EQ(run.m_nStatus, 1) << c.args.back();
        EXPECT_EQ(run.m_strErr, "quarvel: " + c.strError + "\n" +
                                    (c.strDetail.empty() ? "" : "  " + c.strDetail + "\n"))
            << c.args.back();
        EXPECT_EQ(CTempDir::List(dir.Path()), before);
    }
    // What is none of these keeps the one text, with the system's reason. Root searches every
    // folder: the locked one refuses only an ordinary user.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const CRun run = COrdinaryUserProgram().Run({"/c", dir / "locked/x"});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_strErr,
              "quarvel: " + strNoFiles + "\n  " + dir / "locked/x: Permission denied\n");
}

// What a newcomer types after other tools: a size after a blank, a path in the root folder that
// does not exist. And what no run can take, refused as the command line's fault (status 2).
TEST(TerminalTest, TheCommandLineANewcomerTypes) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("film.avi", 2500);
    CRun run = RunQuarvel({"-c", "-s", "1000", strSource});
    EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(
        CTempDir::List(dir.Path()),
        (std::vector<std::string>{"film.avi", "film.avi.001", "film.avi.002", "film.avi.003"}));
    run = RunQuarvel({"-c", "/nonexist"});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_strErr, "quarvel: /nonexist does not exist.\n");

    const std::string strTry = "\nTry 'quarvel --help' for more information.\n";
    const struct {
        std::vector<std::string> args;
        std::string strError;
    } usage[] = {
        {{"-c"}, "missing file operand: name the file to divide"},
        {{"--yes", "--bytes=1M"}, "missing file operand: name the file to divide"},
        {{"-c", "-j"}, "missing part operand: name a part of the file to join"},
        {{"-"}, "'-' goes with -c: only the terminal reads or writes a stream"},
        {{"-c", "-s"}, "option '-s' requires an argument"},
        {{"-c", "-s", "10M", strSource},
         "invalid part size '-s 10M': -s takes digits only, from 1 "
         "to 4294967295 bytes (4G - 1); use --bytes=10M"},
    };
    const auto before = CTempDir::List(dir.Path());
    for (const auto& c : usage) {
        run = RunQuarvel(c.args);
        EXPECT_EQ(run.m_nStatus, 2) << c.strError;
        EXPECT_EQ(run.m_strErr, "quarvel: " + c.strError + strTry);
        EXPECT_EQ(CTempDir::List(dir.Path()), before);
    }
}

TEST(TerminalTest, EmptyFile) {
    CTempDir dir;
    const std::string strSource = dir.Write("empty", "");
    const CRun run = RunQuarvel({"/c", strSource});
    EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strErr, "empty: empty, no part written in " + dir.Path() + "\n");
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

// A full disk that nobody can be asked about (standard input at its end) takes the safe answer,
// and the error names the folder, the bytes needed and the bytes free. A small tmpfs is the
// full disk.
TEST(TerminalTest, AnUnanswerableFullDiskSaysWhy) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting the small tmpfs needs root";
    CTempDir dir;
    const std::string strDisk = dir.MakeFolder("disk");
    if (::mount("tmpfs", strDisk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    struct CUnmount {
        std::string m_strPath;
        ~CUnmount() { ::umount2(m_strPath.c_str(), MNT_DETACH); }
    } unmount{strDisk};
    const std::string strSource = dir.WriteRandom("big.bin", 200000);
    const CRun run = RunQuarvel({"-c", "--bytes=100000", "--dest=" + strDisk, strSource});
    EXPECT_EQ(run.m_nStatus, 1);
    const std::string strError = "quarvel: There is not enough free space on the destination disk, "
                                 "and no answer could be read to retry.\n  " +
                                 strDisk + ": 100000 bytes needed, ";
    const std::size_t nAt = run.m_strErr.find(strError);
    ASSERT_NE(nAt, std::string::npos) << run.m_strErr;
    const std::string strFree = run.m_strErr.substr(nAt + strError.size());
    EXPECT_EQ(strFree.substr(strFree.find(' ')), " bytes free\n") << run.m_strErr;
    EXPECT_LT(std::stoull(strFree), 100000u) << run.m_strErr;
    EXPECT_EQ(run.m_strErr.find("aborted by the user"), std::string::npos) << run.m_strErr;
    EXPECT_EQ(CTempDir::List(strDisk), std::vector<std::string>{});
    EXPECT_EQ(CTempDir::Read(strSource).size(), 200000u);
}

// A name that holds escape sequences reaches standard error escaped: its question and its error
// neither set the terminal's title nor clear it.
TEST(TerminalTest, NamesWithEscapeSequencesAreShownEscaped) {
    CTempDir dir;
    const std::string strName = "a\033]0;title\007\033[2Jb.bin";
    const std::string strSource = dir.WriteRandom(strName, 30);
    dir.Write(strName + ".001", "old");
    const CRun run = RunQuarvel({"/c", "/s10", strSource});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_strErr.find('\033'), std::string::npos) << run.m_strErr;
    EXPECT_EQ(run.m_strErr.find('\007'), std::string::npos) << run.m_strErr;
    EXPECT_NE(run.m_strErr.find(dir / "a\\033]0;title\\a\\033[2Jb.bin.001 already exists."),
              std::string::npos)
        << run.m_strErr;
    EXPECT_EQ(CTempDir::Read(dir / (strName + ".001")), "old");
}

// Names that Linux allows and Windows does not divide and join back; only the batch file,
// which Windows runs, refuses them.
TEST(TerminalTest, LinuxNamesDivideAndJoinBack) {
    for (const char* pszName : {"db-2024-05-01T03:00:00.tar.gz", "what?.txt", "say \"hi\" *|<>"}) {
        SCOPED_TRACE(pszName);
        CTempDir dir;
        const std::string strSource = dir.WriteRandom(pszName, 3000);
        const std::string strBytes = CTempDir::Read(strSource);
        CRun run = RunQuarvel({"-c", "--bytes=1000", strSource});
        ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
        EXPECT_EQ(CTempDir::List(dir.Path()).size(), 4u);
        std::remove(strSource.c_str());
        run = RunQuarvel({"-c", "-j", strSource + ".001"});
        ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
        EXPECT_EQ(CTempDir::Read(strSource), strBytes);

        run = RunQuarvel({"-c", "--batch", "--bytes=1000", strSource});
        EXPECT_EQ(run.m_nStatus, 1);
        EXPECT_EQ(run.m_strErr.rfind("quarvel: The file name cannot be written into a rejoin batch "
                                     "file",
                                     0),
                  0u)
            << run.m_strErr;
    }
}

// One part's name brings the others: from the first part (.001, or .000 as split numbers them)
// those after it up to the first missing number, from a later part those before it, where a part
// The set a join takes from one part, as new users, recipients and testers meet it: any part
// given brings the whole set in any numbering, or the join is refused before the first byte,
// naming what is wrong. $1 is the folder, which holds f.bin; $2 the program.
TEST(TerminalTest, JoinFromOnePart) {
    const std::string strMissing = "quarvel: A part of this set is missing, so nothing was joined. "
                                   "Put the missing parts back beside the others, then join "
                                   "again.\n  ";
    const std::string strOddSize = "quarvel: The part DIR/f.bin.0%s is not of the size of the "
                                   "others, so nothing was joined: it may be a stray file or a "
                                   "part of an earlier divide. Move it out of the folder, or name "
                                   "the parts to join one by one.\n  ";
    const auto fnOdd = [&](const char* pszNumber, const std::string& strWhy) {
        std::string strText = strOddSize;
        for (auto nAt = strText.find("%s"); nAt != std::string::npos; nAt = strText.find("%s"))
            strText.replace(nAt, 2, pszNumber);
        return strText + strWhy + "\n";
    };
    const std::string strOurs = "\"$2\" -c --quiet --bytes=1000 f.bin && rm f.bin";
    const std::string strSplit = "split -d -a 3 -b 1000 f.bin f.bin. && rm f.bin";
    const struct {
        const char* pszCase;
        std::string strMake;
        std::vector<std::string> args; // names of the folder, options as they are
        int nStatus;
        std::string strErr; // DIR for the folder
        std::size_t nLength = 5000;
    } cases[] = {
        {"ours from .001", strOurs, {"f.bin.001"}, 0, ""},
        {"ours from a middle part", strOurs, {"f.bin.003"}, 0, ""},
        {"ours from the last part", strOurs, {"f.bin.005"}, 0, ""},
        {"split from .000", strSplit, {"f.bin.000"}, 0, ""},
        {"split -d, two digits, from the last",
         "split -d -b 1000 f.bin f.bin. && rm f.bin",
         {"f.bin.04"},
         0,
         ""},
        {"split -a 4", "split -d -a 4 -b 1000 f.bin f.bin. && rm f.bin", {"f.bin.0000"}, 0, ""},
        {"x.1 numbering",
         strOurs + " && for k in 1 2 3 4 5; do mv f.bin.00$k f.bin.$k; done",
         {"f.bin.2"},
         0,
         ""},
        {"10,050 one-byte parts",
         "\"$2\" -c --quiet --bytes=1 f.bin && rm f.bin",
         {"f.bin.001"},
         0,
         "",
         10050},
        {"a gap from .001",
         strOurs + " && rm f.bin.003",
         {"f.bin.001"},
         1,
         strMissing + "DIR/f.bin.003 is missing\n"},
        {"a gap from the last part",
         strOurs + " && rm f.bin.003",
         {"f.bin.005"},
         1,
         strMissing + "DIR/f.bin.003 is missing\n"},
        {"a gap from split's .000",
         strSplit + " && rm f.bin.001",
         {"f.bin.000"},
         1,
         strMissing + "DIR/f.bin.001 is missing\n"},
        {"several missing",
         strOurs + " && rm f.bin.002 f.bin.003 f.bin.004",
         {"f.bin.001"},
         1,
         strMissing + "3 parts are missing: DIR/f.bin.002, f.bin.003, f.bin.004\n"},
        {"a stray .000 beside ours",
         strOurs + " && head -c 4100 /dev/zero >f.bin.000",
         {"f.bin.001"},
         1,
         fnOdd("00", "4100 bytes, where the other parts have 1000")},
        {"leftovers after a re-divide answered No",
         "\"$2\" -c --quiet --parts=10 f.bin && printf 'y\\ny\\ny\\ny\\ny\\nn\\n' | \"$2\" -c "
         "--quiet --parts=5 f.bin >/dev/null 2>&1; rm f.bin",
         {"f.bin.001"},
         1,
         fnOdd("06", "400 bytes, where the other parts have 800"),
         4000},
        {"-j --no-check f.* with the list beside",
         "\"$2\" -c --quiet --bytes=1000 --checksums f.bin && rm f.bin",
         {"--no-check", "f.bin.001", "f.bin.002", "f.bin.003", "f.bin.004", "f.bin.005",
          "f.bin.sha256"},
         1,
         "quarvel: DIR/f.bin.sha256 is the checksum list of these parts, not a part. Leave it out "
         "of the files to join.\n"},
        {"the joined file's name",
         strOurs,
         {"f.bin"},
         1,
         "quarvel: A join starts from a numbered part (such as NAME.001), not from the joined "
         "file's name.\n  Join from DIR/f.bin.001, the first part\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CTempDir dir;
        const std::string strBytes = CTempDir::Read(dir.WriteRandom("f.bin", c.nLength));
        const CRun make = RunShell("cd \"$1\" && " + c.strMake, {dir.Path(), QUARVEL_BINARY});
        ASSERT_EQ(make.m_nStatus, 0) << make.m_strErr;
        ASSERT_FALSE(CTempDir::Exists(dir / "f.bin"));
        std::vector<std::string> args = {"-c", "--quiet", "-j"};
        for (const std::string& strArg : c.args)
            args.push_back(strArg[0] == '-' ? strArg : dir / strArg);
        const auto before = CTempDir::List(dir.Path());
        const CRun run = RunQuarvel(args);
        EXPECT_EQ(run.m_nStatus, c.nStatus);
        std::string strErr = c.strErr;
        for (auto nAt = strErr.find("DIR"); nAt != std::string::npos; nAt = strErr.find("DIR"))
            strErr.replace(nAt, 3, dir.Path());
        EXPECT_EQ(run.m_strErr, strErr);
        if (c.nStatus == 0)
            EXPECT_TRUE(CTempDir::Read(dir / "f.bin") == strBytes);
        else
            EXPECT_EQ(CTempDir::List(dir.Path()), before);
    }

    CTempDir dir;
    const std::string strPart = dir.Write("f.bin.1000002", "x");
    const CRun run = RunQuarvel({"-c", "-j", strPart});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_strErr,
              "quarvel: A join lists at most 1000000 parts from one part's name. Name "
              "the files to join one by one.\n  " +
                  strPart + "\n");
    EXPECT_EQ(CTempDir::List(dir.Path()), std::vector<std::string>{"f.bin.1000002"});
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
                            "Joining part 3 of 3...\nfilm.avi joined from 3 parts in " +
                                dir.Path() + ", checked against film.avi.sha256\n");
    EXPECT_EQ(CTempDir::Read(strSource), strBytes);

    std::remove(strSource.c_str());
    dir.Write("film.avi.002", std::string(1000, 'x'));
    run = RunQuarvel({"/c", "/j", dir / "film.avi.003"});
    EXPECT_EQ(run.m_nStatus, 1);
    // A part's hash is compared while the next part is copied, so that the copy need not wait
    // for it: the damaged part is named once the part after it is copied, before anything takes
    // the joined name.
    EXPECT_EQ(run.m_strErr, "Joining part 1 of 3...\nJoining part 2 of 3...\n"
                            "Joining part 3 of 3...\nquarvel: The part " +
                                dir / "film.avi.002" +
                                " is damaged: its checksum does not match.\n");
    EXPECT_FALSE(CTempDir::Exists(strSource));
    EXPECT_EQ(CTempDir::List(dir.Path()),
              (std::vector<std::string>{"film.avi.001", "film.avi.002", "film.avi.003",
                                        "film.avi.sha256"}));
}

// The list beside the first part decides: the set's parts it names are joined, each checked, and
// the whole compared with its whole-file line; a part it names must be there, one it does not
// name is left out, and the last line says so. Whatever else is joined fails, naming the list
// and what did not match, and leaves no joined file.
TEST(TerminalTest, JoinWithAList) {
    const auto fnDamage = [](const std::string& strPath) {
        std::string strBytes = CTempDir::Read(strPath);
        strBytes[10] ^= 0x01;
        std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
        std::fwrite(strBytes.data(), 1, strBytes.size(), pFile);
        std::fclose(pFile);
    };
    const auto fnRewriteList = [](const CTempDir& dir, const char* pszSed) {
        ASSERT_EQ(RunShell("sed -i \"$2\" \"$1\"", {dir / "film.avi.sha256", pszSed}).m_nStatus, 0);
    };
    const std::string strNoCheck = "Or add --no-check to join without the list.\n";
    const struct {
        const char* pszCase;
        std::function<void(const CTempDir&)> prepare;
        std::vector<std::string> parts; // joined with --name=film.avi; one part: its expansion
        int nStatus;
        bool bChecked;
        std::string strDetail; // the end of standard error
    } cases[] = {
        {"every part", [](const CTempDir&) {}, {"film.avi.001"}, 0, true, ""},
        {"from the last part", [](const CTempDir&) {}, {"film.avi.004"}, 0, true, ""},
        {"the last part missing",
         [](const CTempDir& d) { std::remove((d / "film.avi.004").c_str()); },
         {"film.avi.001"},
         1,
         false,
         "quarvel: Parts that the checksum list DIR/film.avi.sha256 names are missing, so nothing "
         "was joined. Put them back beside the others, then join again.\n  DIR/film.avi.004 is "
         "missing\n"},
        {"from a part before the last", [](const CTempDir&) {}, {"film.avi.003"}, 0, true, ""},
        {"a stray .000",
         [](const CTempDir& d) { d.Write("film.avi.000", "stray"); },
         {"film.avi.001"},
         0,
         true,
         ", checked against film.avi.sha256; not in the list, so not joined: film.avi.000\n"},
        {"a stray .005",
         [](const CTempDir& d) { d.Write("film.avi.005", "stray"); },
         {"film.avi.003"},
         0,
         true,
         ", checked against film.avi.sha256; not in the list, so not joined: film.avi.005\n"},
        {"another order",
         [](const CTempDir&) {},
         {"film.avi.002", "film.avi.001", "film.avi.003", "film.avi.004"},
         1,
         false,
         "  The parts were not joined in the list's order\n" + strNoCheck},
        {"a part twice",
         [](const CTempDir&) {},
         {"film.avi.001", "film.avi.002", "film.avi.002", "film.avi.003", "film.avi.004"},
         1,
         false,
         "  DIR/film.avi.002 was joined more than once\n" + strNoCheck},
        {"Windows line ends",
         [&](const CTempDir& d) { fnRewriteList(d, "s/$/\\r/"); },
         {"film.avi.001"},
         0,
         true,
         ""},
        {"Windows line ends and a damaged part",
         [&](const CTempDir& d) {
             fnRewriteList(d, "s/$/\\r/");
             fnDamage(d / "film.avi.003");
         },
         {"film.avi.001"},
         1,
         false,
         "quarvel: The part DIR/film.avi.003 is damaged: its checksum does not match.\n"},
        {"a byte order mark",
         [&](const CTempDir& d) { fnRewriteList(d, "1s/^/\\xef\\xbb\\xbf/"); },
         {"film.avi.001"},
         0,
         true,
         ""},
        {"upper case, binary marks, ./ names and a comment",
         [&](const CTempDir& d) {
             fnRewriteList(d, "s/^[0-9a-f]*/\\U&/; s/  / *.\\//; 1i# made by hand");
         },
         {"film.avi.001"},
         0,
         true,
         ""},
        {"the tagged form",
         [](const CTempDir& d) {
             RunShell("cd \"$1\" && sha256sum --tag film.avi.00? >film.avi.sha256", {d.Path()});
         },
         {"film.avi.001"},
         0,
         true,
         ""},
        {"a bad digit",
         [&](const CTempDir& d) { fnRewriteList(d, "2s/^./g/"); },
         {"film.avi.001"},
         1,
         false,
         "  Line 2 is no checksum line\n" + strNoCheck},
        {"a list of another divide",
         [](const CTempDir& d) {
             d.Write("film.avi.sha256",
                     std::string(64, '0') + "  other.001\n" + std::string(64, '1') + "  other\n");
         },
         {"film.avi.001"},
         1,
         false,
         "quarvel: The checksum list DIR/film.avi.sha256 belongs to another divide of this file: "
         "none of its lines matches these parts, so nothing was kept. If these are the parts to "
         "join, move the list out of the folder.\n" +
             strNoCheck},
        {"a list of another division of the same file",
         [](const CTempDir& d) {
             // Divided again into parts of 2000 bytes: its lines name parts that are here.
             RunShell("cd \"$1\" && mkdir o && cat film.avi.00? >o/film.avi && cd o && split -a 3 "
                      "-d -b 2000 --numeric-suffixes=1 film.avi film.avi. && sha256sum "
                      "film.avi.00? film.avi >../film.avi.sha256 && cd .. && rm -r o",
                      {d.Path()});
         },
         {"film.avi.001"},
         1,
         false,
         "quarvel: The checksum list DIR/film.avi.sha256 belongs to another divide of this file: "
         "none of its lines matches these parts, so nothing was kept. If these are the parts to "
         "join, move the list out of the folder.\n" +
             strNoCheck},
        {"a list cut after three part lines",
         [&](const CTempDir& d) { fnRewriteList(d, "/\\.004$/d"); },
         {"film.avi.001"},
         1,
         false,
         "  The joined bytes differ from the list's line for film.avi\n" + strNoCheck},
        {"a list cut short within a line",
         [](const CTempDir& d) {
             const std::string strList = CTempDir::Read(d / "film.avi.sha256");
             d.Write("film.avi.sha256", strList.substr(0, strList.size() - 30));
         },
         {"film.avi.001"},
         1,
         false,
         "  Line 5 is no checksum line\n" + strNoCheck},
        {"one blank and leading blanks",
         [&](const CTempDir& d) { fnRewriteList(d, "s/  / /; s/^/  /"); },
         {"film.avi.001"},
         0,
         true,
         ""},
        {"one blank and a damaged part",
         [&](const CTempDir& d) {
             fnRewriteList(d, "s/  / /");
             fnDamage(d / "film.avi.002");
         },
         {"film.avi.001"},
         1,
         false,
         "quarvel: The part DIR/film.avi.002 is damaged: its checksum does not match.\n"},
        {"saved as UTF-16",
         [](const CTempDir& d) {
             RunShell("cd \"$1\" && iconv -f UTF-8 -t UTF-16 film.avi.sha256 >l && mv l "
                      "film.avi.sha256",
                      {d.Path()});
         },
         {"film.avi.001"},
         1,
         false,
         "  Line 1 is no checksum line: the list is saved as UTF-16, and sha256sum reads it as "
         "UTF-8 only\n" +
             strNoCheck},
        {"the whole file only",
         [&](const CTempDir& d) { fnRewriteList(d, "/\\.00[0-9]$/d"); },
         {"film.avi.001"},
         0,
         true,
         ""},
        {"the whole file only and a damaged part",
         [&](const CTempDir& d) {
             fnRewriteList(d, "/\\.00[0-9]$/d");
             fnDamage(d / "film.avi.002");
         },
         {"film.avi.001"},
         1,
         false,
         "  The joined bytes differ from the list's line for film.avi\n" + strNoCheck},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CTempDir dir;
        const std::string strSource = dir.WriteRandom("film.avi", 4000);
        const std::string strBytes = CTempDir::Read(strSource);
        ASSERT_EQ(RunQuarvel({"-c", "--quiet", "--checksums", "--bytes=1000", strSource}).m_nStatus,
                  0);
        std::remove(strSource.c_str());
        c.prepare(dir);
        std::vector<std::string> args = {"-c", "-j", "--name=film.avi"};
        for (const std::string& strPart : c.parts)
            args.push_back(dir / strPart);
        const auto before = CTempDir::List(dir.Path());
        const CRun run = RunQuarvel(args);
        EXPECT_EQ(run.m_nStatus, c.nStatus) << run.m_strErr;
        EXPECT_EQ(run.m_strErr.find(", checked against film.avi.sha256") != std::string::npos,
                  c.bChecked)
            << run.m_strErr;
        std::string strDetail = c.strDetail;
        for (auto nAt = strDetail.find("DIR"); nAt != std::string::npos;
             nAt = strDetail.find("DIR"))
            strDetail.replace(nAt, 3, dir.Path());
        EXPECT_EQ(run.m_strErr.substr(run.m_strErr.size() -
                                      std::min(run.m_strErr.size(), strDetail.size())),
                  strDetail)
            << run.m_strErr;
        if (c.nStatus == 0) {
            EXPECT_EQ(CTempDir::Read(strSource),
                      strBytes.substr(0, c.parts.size() == 1 ? 4000 : 0));
            continue;
        }
        // Nothing new is left: no joined file, no hidden one.
        EXPECT_EQ(CTempDir::List(dir.Path()), before);
    }
}

// Without the list: a list that would fail the join is not read.
TEST(TerminalTest, JoinWithoutTheList) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("film.avi", 3000);
    const std::string strBytes = CTempDir::Read(strSource);
    ASSERT_EQ(RunQuarvel({"-c", "--quiet", "--checksums", "--bytes=1000", strSource}).m_nStatus, 0);
    std::remove(strSource.c_str());
    dir.Write("film.avi.sha256", "not a line\n" + CTempDir::Read(dir / "film.avi.sha256"));
    CRun run = RunQuarvel({"-c", "--quiet", "-j", dir / "film.avi.001"});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_strErr, "quarvel: The checksum list " + dir / "film.avi.sha256" +
                                " cannot be read, so the parts cannot be checked. To join "
                                "without checking, move the list out of the folder.\n  Line 1 "
                                "is no checksum line\nOr add --no-check to join without the "
                                "list.\n");
    EXPECT_FALSE(CTempDir::Exists(strSource));
    run = RunQuarvel({"-c", "--no-check", "-j", dir / "film.avi.001"});
    EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strErr.find("Checked"), std::string::npos) << run.m_strErr;
    EXPECT_EQ(CTempDir::Read(strSource), strBytes);
}

// A list beside the parts that names none of them: for the set found from one part it is the
// set's list, of another divide, and the join is refused; files named one by one are joined as
// given, with a note that the list was not used.
TEST(TerminalTest, AListOfAnotherDivideIsNotUsed) {
    CTempDir dir;
    dir.Write("film.avi.001", "first ");
    dir.Write("film.avi.002", "second");
    dir.Write("film.avi.sha256", std::string(64, '0') + "  other.001\n");
    CRun run = RunQuarvel({"-c", "--quiet", "-j", dir / "film.avi.001"});
    EXPECT_EQ(run.m_nStatus, 1) << run.m_strErr;
    EXPECT_NE(run.m_strErr.find("belongs to another divide of this file"), std::string::npos)
        << run.m_strErr;
    EXPECT_FALSE(CTempDir::Exists(dir / "film.avi"));
    run = RunQuarvel({"-c", "--quiet", "-j", dir / "film.avi.001", dir / "film.avi.002"});
    EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strErr, "Note: " + dir / "film.avi.sha256" +
                                " was not used: it names none of the files joined.\n");
    EXPECT_EQ(CTempDir::Read(dir / "film.avi"), "first second");
}

// The hidden file of a join that was killed is removed by the next join into that name, which
// says so; one that another join holds is left to it.
TEST(TerminalTest, AHiddenFileLeftByAStoppedJoin) {
    CTempDir dir;
    const std::string strBytes = CTempDir::Read(dir.WriteRandom("f.bin", 3000));
    ASSERT_EQ(RunQuarvel({"-c", "--quiet", "--bytes=1000", dir / "f.bin"}).m_nStatus, 0);
    std::remove((dir / "f.bin").c_str());
    const std::string strLeft = dir.WriteRandom(".f.bin.joining", 200000, 3);
    CRun run = RunQuarvel({"-c", "--quiet", "-j", dir / "f.bin.002"});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strErr,
              "Note: " + strLeft + ", left by an earlier join that was stopped, was removed.\n");
    EXPECT_TRUE(CTempDir::Read(dir / "f.bin") == strBytes);
    EXPECT_FALSE(CTempDir::Exists(strLeft));

    // Held by a join that still runs: another name is taken, and that file stays.
    std::remove((dir / "f.bin").c_str());
    dir.Write(".f.bin.joining", "in use");
    const int fd = ::open(strLeft.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    run = RunQuarvel({"-c", "--quiet", "-j", dir / "f.bin.002"});
    ::close(fd);
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strErr, "");
    EXPECT_EQ(CTempDir::Read(strLeft), "in use");
    EXPECT_TRUE(CTempDir::Read(dir / "f.bin") == strBytes);
}

// The file systems a user carries: FAT and exFAT have no rename that refuses to replace and no
// hard links, ntfs-3g tells the change time of a rename late. A join finishes on each, with
// --delete too; an image that cannot be mounted here is skipped.
TEST(TerminalTest, JoinsOnTheFileSystemsOfUsbSticks) {
    int nMounted = 0;
    for (const char* pszKind : {"vfat", "exfat", "ntfs"}) {
        SCOPED_TRACE(pszKind);
        const CMountedImage image(pszKind);
        if (image.Path().empty()) {
            std::printf("%s not tested: %s\n", pszKind, image.Why().c_str());
            continue;
        }
        ++nMounted;
        const std::string strSource = image.Path() + "/f.bin";
        const std::string strBytes = CTempDir::Read(CTempDir().WriteRandom("f.bin", 5000));
        std::FILE* pFile = std::fopen(strSource.c_str(), "wb");
        ASSERT_NE(pFile, nullptr);
        ASSERT_EQ(std::fwrite(strBytes.data(), 1, strBytes.size(), pFile), strBytes.size());
        ASSERT_EQ(std::fclose(pFile), 0);
        CRun run = RunQuarvel({"-c", "--quiet", "--bytes=1000", "--checksums", strSource});
        ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
        std::remove(strSource.c_str());
        run = RunQuarvel({"-c", "--quiet", "-j", strSource + ".005"});
        EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
        EXPECT_TRUE(CTempDir::Read(strSource) == strBytes);
        // A file of the joined name is replaced only after Yes.
        run = RunQuarvel({"-c", "--quiet", "-j", strSource + ".001"});
        EXPECT_EQ(run.m_nStatus, 1);
        run = RunQuarvel({"-c", "--quiet", "--yes", "-j", strSource + ".001"});
        EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
        std::remove(strSource.c_str());
        run = RunQuarvel({"-c", "--quiet", "--delete", "-j", strSource + ".001"});
        EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
        EXPECT_TRUE(CTempDir::Read(strSource) == strBytes);
        EXPECT_EQ(CTempDir::List(image.Path()),
                  (std::vector<std::string>{"f.bin", "f.bin.sha256"}));
    }
    if (nMounted == 0)
        GTEST_SKIP() << "no image could be mounted";
}

// A divide into fewer parts than the one before it: what the earlier one wrote beyond the new
// parts (later parts, the list and the script) is offered for deletion in one question. --yes
// deletes it; no answer keeps it, with a warning.
TEST(TerminalTest, LeftoversOfAnEarlierDivide) {
    const std::string strNames = "film.avi.006, film.avi.007, film.avi.008 and 4 more";
    const std::string strQuestion = "Confirm File Delete: These files of an earlier divide lie "
                                    "beside the new parts and no longer belong to them: " +
                                    strNames + ".\nDo you want to delete them? [y/N/a] ";
    for (const bool bYes : {true, false}) {
        SCOPED_TRACE(bYes);
        CTempDir dir;
        const std::string strSource = dir.WriteRandom("film.avi", 10000);
        CRun run =
            RunQuarvel({"-c", "--quiet", "--parts=10", "--checksums", "--script", strSource});
        ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
        ASSERT_EQ(CTempDir::List(dir.Path()).size(), 13u);
        run = bYes ? RunQuarvel({"-c", "--quiet", "--yes", "--parts=5", strSource})
                   : RunQuarvel({"-c", "--quiet", "--parts=5", strSource}, "y\ny\ny\ny\ny\n");
        ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
        std::vector<std::string> expected = {"film.avi"};
        for (int k = 1; k <= (bYes ? 5 : 10); ++k)
            expected.push_back("film.avi.0" + std::string(k < 10 ? "0" : "") + std::to_string(k));
        if (!bYes) {
            expected.insert(expected.begin(), "Rejoin 'film.avi'.sh");
            expected.push_back("film.avi.sha256");
        }
        EXPECT_EQ(CTempDir::List(dir.Path()), expected);
        // --yes with --quiet prints its answers no more than its progress.
        const std::string strEnd =
            bYes ? ""
                 : strQuestion +
                       "\nWarning: files of an earlier divide were kept beside the "
                       "parts: " +
                       strNames + ".\n";
        ASSERT_GE(run.m_strErr.size(), strEnd.size()) << run.m_strErr;
        EXPECT_EQ(run.m_strErr.substr(run.m_strErr.size() - strEnd.size()), strEnd);
    }
}

// A join writes into a hidden file that takes the joined name only when it is complete: a
// failed join leaves an old file of that name as it was, and nothing of its own.
TEST(TerminalTest, AFailedJoinKeepsTheOldFile) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("film.avi", 3000);
    ASSERT_EQ(RunQuarvel({"-c", "--quiet", "--checksums", "--bytes=1000", strSource}).m_nStatus, 0);
    const std::string strOld = CTempDir::Read(dir.WriteRandom("film.avi", 5000, 7));
    dir.Write("film.avi.002", std::string(1000, 'x'));
    const auto before = CTempDir::List(dir.Path());
    const CRun run = RunQuarvel({"-c", "--yes", "-j", dir / "film.avi.001"});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_NE(run.m_strErr.find("is damaged"), std::string::npos) << run.m_strErr;
    EXPECT_EQ(CTempDir::List(dir.Path()), before);
    EXPECT_EQ(CTempDir::Read(strSource), strOld);
}

// A user who may not write where the output goes (a read-only folder, as a recipient's stick
// often is) is told which file could not be made and why, the run fails, and --delete deletes
// nothing: every file is as it was and nothing new is left. Root writes into read-only folders,
// so root runs the program as an ordinary user, from a copy that user may reach.
TEST(TerminalTest, AFolderThatMayNotBeWrittenKeepsEverything) {
    const COrdinaryUserProgram program;
    CTempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string strSource = dir.WriteRandom("film.avi", 3000);
    ASSERT_EQ(::chmod(strSource.c_str(), 0644), 0);
    const std::string strParts = dir.MakeFolder("parts");
    ASSERT_EQ(
        RunQuarvel({"-c", "--quiet", "--bytes=1000", "--dest=" + strParts, strSource}).m_nStatus,
        0);
    const std::string strOut = dir.MakeFolder("out");
    for (const std::string& strFolder : {strParts, strOut})
        ASSERT_EQ(::chmod(strFolder.c_str(), 0555), 0);
    const struct {
        const char* pszWhat;
        std::vector<std::string> args;
        std::string strError; // the error line, then the file's path from the folder on
        std::string strFolder;
    } rows[] = {
        {"a divide into it",
         {"-c", "--delete", "--bytes=1000", "--dest=" + strOut, strSource},
         LoadText(IDS_ERR_PART_OPEN),
         strOut + "/film.avi.001"},
        {"a join in it",
         {"-c", "--delete", "-j", strParts + "/film.avi.001"},
         LoadText(IDS_ERR_JOINED_OPEN),
         strParts + "/"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszWhat);
        const auto before = FilesBelow(dir.Path());
        const CRun run = program.Run(row.args);
        EXPECT_EQ(run.m_nStatus, 1) << run.m_strErr;
        const std::string strSays = "quarvel: " + row.strError + "\n  " + row.strFolder;
        EXPECT_NE(run.m_strErr.find(strSays), std::string::npos) << run.m_strErr;
        EXPECT_NE(run.m_strErr.find(": Permission denied\n"), std::string::npos) << run.m_strErr;
        EXPECT_EQ(FilesBelow(dir.Path()), before);
    }
    for (const std::string& strFolder : {strParts, strOut})
        ::chmod(strFolder.c_str(), 0755);
}

// Read-only originals of the user's own in a folder the user may not write: the output is made
// elsewhere, the delete fails and says so, and every original keeps its bytes and its mode; a
// failed delete must not leave a write bit behind. Root deletes from any folder, so the files
// belong to an ordinary user, who runs the program from a copy.
TEST(TerminalTest, OriginalsThatCannotBeDeletedKeepTheirMode) {
    const COrdinaryUserProgram program;
    CTempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string strKept = dir.MakeFolder("kept");
    const std::string strSource = dir.WriteRandom("kept/film.avi", 3000);
    ASSERT_EQ(RunQuarvel({"-c", "--quiet", "--bytes=1000", strSource}).m_nStatus, 0);
    const std::string strOut = dir.MakeFolder("out");
    const bool bRoot = ::geteuid() == 0;
    for (const std::string& strPath : {strOut, strSource, strKept + "/film.avi.001",
                                       strKept + "/film.avi.002", strKept + "/film.avi.003"}) {
        if (bRoot) {
            ASSERT_EQ(::chown(strPath.c_str(), 65534, 65534), 0) << strPath;
        }
        ASSERT_EQ(::chmod(strPath.c_str(), strPath == strOut ? 0755 : 0444), 0) << strPath;
    }
    ASSERT_EQ(::chmod(strKept.c_str(), 0555), 0);
    const struct {
        const char* pszWhat;
        std::vector<std::string> args;
        std::string strComplete; // what the run wrote, said to be complete
        std::string strOriginal; // the first original that could not be deleted
    } rows[] = {
        {"a divide",
         {"-c", "--quiet", "--delete", "--bytes=1000", "--dest=" + strOut, strSource},
         FormatTextArgs(IDS_COMPLETE_RANGE, {strOut + "/film.avi.001", strOut + "/film.avi.003"}),
         strSource},
        {"a join",
         {"-c", "--quiet", "--delete", "-j", "--dest=" + strOut, strKept + "/film.avi.001"},
         FormatTextArgs(IDS_COMPLETE_ONE, {strOut + "/film.avi"}),
         strKept + "/film.avi.001"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszWhat);
        const auto before = FilesBelow(strKept);
        const CRun run = program.Run(row.args);
        EXPECT_EQ(run.m_nStatus, 1) << run.m_strErr;
        EXPECT_NE(
            run.m_strErr.find(FormatTextArgs(
                IDS_REASON_NOT_DELETED, {row.strComplete, row.strOriginal, std::strerror(EACCES)})),
            std::string::npos)
            << run.m_strErr;
        EXPECT_EQ(FilesBelow(strKept), before);
        for (const auto& entry : std::filesystem::directory_iterator(strKept)) {
            struct stat st {};
            ASSERT_EQ(::stat(entry.path().c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0444u) << entry.path();
        }
    }
    ::chmod(strKept.c_str(), 0755);
}

// Where the file system cannot rename without replacing, the joined file takes its name by a
// second link and the hidden name goes. When that name cannot be removed, the run fails saying
// the joined file is complete and which name is left, and --delete deletes nothing.
TEST(TerminalTest, AJoinThatTakesItsNameByASecondLink) {
    const struct {
        const char* pszWhat;
        bool bFailUnlink;
    } rows[] = {{"the hidden name goes", false}, {"the hidden name stays", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszWhat);
        CTempDir dir;
        const std::string strSource = dir.WriteRandom("film.avi", 3000);
        const std::string strBytes = CTempDir::Read(strSource);
        ASSERT_EQ(RunQuarvel({"-c", "--quiet", "--bytes=1000", strSource}).m_nStatus, 0);
        std::remove(strSource.c_str());
        const bool bFailUnlink = row.bFailUnlink;
        const CRun run =
            RunProgram(QUARVEL_BINARY, {"-c", "--quiet", "--delete", "-j", dir / "film.avi.001"},
                       "", [bFailUnlink] {
                           ::unsetenv("DISPLAY");
                           ::unsetenv("WAYLAND_DISPLAY");
                           ::setenv("LD_PRELOAD", QUARVEL_LINKING_RENAME, 1);
                           ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
                           if (bFailUnlink)
                               ::setenv("QUARVEL_FAIL_HIDDEN_UNLINK", "1", 1);
                       });
        EXPECT_EQ(CTempDir::Read(strSource), strBytes);
        const std::string strHidden = ".film.avi" + LoadText(IDS_JOIN_HIDDEN_SUFFIX);
        if (!row.bFailUnlink) {
            EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
            EXPECT_EQ(CTempDir::List(dir.Path()), std::vector<std::string>{"film.avi"});
            continue;
        }
        EXPECT_EQ(run.m_nStatus, 1);
        EXPECT_NE(run.m_strErr.find(FormatTextArgs(IDS_REASON_NOT_DELETED,
                                                   {FormatTextArgs(IDS_COMPLETE_ONE, {strSource}),
                                                    dir / strHidden, std::strerror(EIO)})),
                  std::string::npos)
            << run.m_strErr;
        EXPECT_EQ(CTempDir::List(dir.Path()),
                  (std::vector<std::string>{strHidden, "film.avi", "film.avi.001", "film.avi.002",
                                            "film.avi.003"}));
    }
}

// Where the system refuses the kernel's copy with one of the answers a sandbox or a file system
// of FUSE or of the network gives, a divide and a join step down to a pipe, and where that is
// refused too, to the plain copy: both succeed with the same bytes and leave nothing else.
TEST(TerminalTest, ADivideAndAJoinStepDownWhereTheKernelsCopyIsRefused) {
    for (const int nErrno : {EPERM, EACCES, ETXTBSY, ENOTTY, ENOENT, EXDEV, EOPNOTSUPP}) {
        for (const bool bRefuseSplice : {false, true}) {
            SCOPED_TRACE(std::string(std::strerror(nErrno)) +
                         (bRefuseSplice ? ", splice refused too" : ""));
            CTempDir dir;
            const std::string strSource = dir.WriteRandom("film.avi", 300000);
            const std::string strBytes = CTempDir::Read(strSource);
            const auto refuse = [nErrno, bRefuseSplice] {
                ::unsetenv("DISPLAY");
                ::unsetenv("WAYLAND_DISPLAY");
                ::setenv("LD_PRELOAD", QUARVEL_REFUSED_COPY, 1);
                ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
                ::setenv("QUARVEL_REFUSE_COPY_RANGE", std::to_string(nErrno).c_str(), 1);
                if (bRefuseSplice)
                    ::setenv("QUARVEL_REFUSE_SPLICE", "1", 1);
            };
            CRun run = RunProgram(QUARVEL_BINARY, {"-c", "--quiet", "--bytes=100000", strSource},
                                  "", refuse);
            ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
            const std::string strJoined = dir / "joined";
            ::mkdir(strJoined.c_str(), 0755);
            run = RunProgram(QUARVEL_BINARY,
                             {"-c", "--quiet", "--dest=" + strJoined, "-j", dir / "film.avi.001"},
                             "", refuse);
            ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
            EXPECT_EQ(CTempDir::Read(strJoined + "/film.avi"), strBytes);
            EXPECT_EQ(CTempDir::List(strJoined), std::vector<std::string>{"film.avi"});
            std::string strParts;
            for (const char* pszPart : {"film.avi.001", "film.avi.002", "film.avi.003"})
                strParts += CTempDir::Read(dir / pszPart);
            EXPECT_EQ(strParts, strBytes);
        }
    }
}

// A run waits for the disk only where something depends on it. Where originals are deleted,
// every file written is flushed before its name is given and before the first delete, and so is
// its folder; where a join replaces an old file, the joined file is flushed before it takes the
// old one's name; with --sync every file and the folder are flushed before the run ends. A plain
// divide or join flushes nothing: the system writes the files back as it does cp's.
TEST(TerminalTest, ARunWaitsForTheDiskOnlyWhereSomethingDependsOnIt) {
    const struct {
        const char* pszWhat;
        bool bJoin;
        std::vector<std::string> options;
        bool bOldFile;
        bool bFilesFlushed;
        bool bFolderFlushed;
    } rows[] = {
        {"a plain divide", false, {}, false, false, false},
        {"a divide that deletes the original", false, {"--delete"}, false, true, true},
        {"a divide with --sync", false, {"--sync", "--checksums"}, false, true, true},
        {"a plain join", true, {}, false, false, false},
        {"a join over an old file", true, {"--yes"}, true, true, false},
        {"a join that deletes the parts", true, {"--delete"}, false, true, true},
        {"a join with --sync", true, {"--sync"}, false, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszWhat);
        CTempDir dir;
        const std::string strSource = dir.WriteRandom("film.avi", 3000);
        const std::string strBytes = CTempDir::Read(strSource);
        std::vector<std::string> args{"-c", "--quiet"};
        args.insert(args.end(), row.options.begin(), row.options.end());
        if (row.bJoin) {
            ASSERT_EQ(RunQuarvel({"-c", "--quiet", "--bytes=1000", strSource}).m_nStatus, 0);
            if (row.bOldFile)
                dir.Write("film.avi", "old");
            else
                std::remove(strSource.c_str());
            args.insert(args.end(), {"-j", dir / "film.avi.001"});
        } else {
            args.insert(args.end(), {"--bytes=1000", strSource});
        }
        const std::string strLog = dir / "sync.log";
        const CRun run = RunProgram(QUARVEL_BINARY, args, "", [&strLog] {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::setenv("LD_PRELOAD", QUARVEL_SYNC_LOG, 1);
            ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
            ::setenv("QUARVEL_SYNC_LOG", strLog.c_str(), 1);
        });
        ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
        // The joined file is written under its hidden name.
        const std::string strWritten = row.bJoin
                                           ? dir / (".film.avi" + LoadText(IDS_JOIN_HIDDEN_SUFFIX))
                                           : dir / "film.avi.003";
        if (row.bJoin) {
            EXPECT_EQ(CTempDir::Read(strSource), strBytes);
        }
        // The calls in order; the index of the first of a kind and path, or the count when none.
        std::vector<std::pair<std::string, std::string>> calls;
        std::istringstream log(CTempDir::Exists(strLog) ? CTempDir::Read(strLog) : "");
        for (std::string strLine; std::getline(log, strLine);) {
            const std::size_t nSpace = strLine.find(' ');
            calls.emplace_back(strLine.substr(0, nSpace), strLine.substr(nSpace + 1));
        }
        const auto first = [&calls](const std::string& strCall, const std::string& strPath) {
            std::size_t i = 0;
            while (i < calls.size() &&
                   !(calls[i].first == strCall && (strPath.empty() || calls[i].second == strPath)))
                ++i;
            return i;
        };
        std::string strCalls;
        for (const auto& [strCall, strPath] : calls)
            strCalls += strCall + " " + strPath + "\n";
        SCOPED_TRACE(strCalls);
        const std::size_t nFolderFlush = first("fsync", dir.Path());
        const std::size_t nRename = first("rename", strSource);
        const std::size_t nFirstDelete =
            row.bJoin ? first("unlink", dir / "film.avi.001") : first("unlink", strSource);
        if (!row.bFilesFlushed) {
            for (const char* pszWait : {"fsync", "fdatasync", "syncfs", "sync", "sync_file_range"})
                EXPECT_EQ(first(pszWait, ""), calls.size()) << pszWait;
            continue;
        }
        // The last file written, on the disk: before its name is given, and before any delete.
        const std::size_t nWrittenFlush = first("fsync", strWritten);
        ASSERT_LT(nWrittenFlush, calls.size());
        if (row.bJoin) {
            ASSERT_LT(nRename, calls.size());
            EXPECT_LT(nWrittenFlush, nRename);
        }
        if (!row.bFolderFlushed) {
            EXPECT_EQ(nFolderFlush, calls.size());
            continue;
        }
        ASSERT_LT(nFolderFlush, calls.size());
        EXPECT_GT(nFolderFlush, row.bJoin ? nRename : nWrittenFlush);
        const bool bDeletes =
            std::find(row.options.begin(), row.options.end(), "--delete") != row.options.end();
        if (bDeletes) {
            ASSERT_LT(nFirstDelete, calls.size());
            EXPECT_LT(nFolderFlush, nFirstDelete);
        } else {
            EXPECT_EQ(nFirstDelete, calls.size());
        }
    }
}

// On a nearly full XFS or btrfs, where the kernel's copy shares blocks, a divide into parts of
// whole blocks and the join of those parts take almost no room: both run, with and without the
// checksum list, where the free space is far below the file's size. On ext4, which writes every
// byte, the same join is refused as a full disk that nobody could be asked about.
TEST(TerminalTest, ACopyThatSharesBlocksNeedsNoRoomForThem) {
    const struct {
        const char* pszKind;
        std::uint64_t nImage; // about the smallest each can be made in
        bool bShares;
    } rows[] = {{"xfs", 320u << 20, true}, {"btrfs", 160u << 20, true}, {"ext4", 64u << 20, false}};
    int nMounted = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszKind);
        CLoopMount disk(row.pszKind, row.nImage);
        if (!disk.Failure().empty()) {
            std::printf("skipped: %s\n", disk.Failure().c_str());
            continue;
        }
        ++nMounted;
        const std::string strSource = disk / "film.avi";
        {
            CTempDir bytes;
            std::filesystem::copy_file(bytes.WriteRandom("film.avi", 12u << 20), strSource);
        }
        const std::string strBytes = CTempDir::Read(strSource);
        ::mkdir((disk / "joined").c_str(), 0755);
        ASSERT_TRUE(disk.FillUpTo("filler", 3u << 20));
        const std::uint64_t nFree = disk.FreeBytes();
        ASSERT_LT(nFree, 4u << 20);
        for (const bool bChecksums : {false, true}) {
            SCOPED_TRACE(bChecksums ? "with the checksum list" : "without");
            std::vector<std::string> args{"-c", "--quiet", "--bytes=4M", strSource};
            if (bChecksums)
                args.insert(args.begin(), "--checksums");
            CRun run = RunQuarvel(args);
            if (!row.bShares) {
                // Room for all three parts is not there: refused at the part that does not fit.
                EXPECT_EQ(run.m_nStatus, 1);
                EXPECT_NE(run.m_strErr.find("bytes needed"), std::string::npos) << run.m_strErr;
                continue;
            }
            ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
            run = RunQuarvel(
                {"-c", "--quiet", "--dest=" + disk / "joined", "-j", disk / "film.avi.001"});
            ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
            EXPECT_TRUE(CTempDir::Read(disk / "joined/film.avi") == strBytes);
            ::sync();
            EXPECT_GT(disk.FreeBytes() + (1u << 20), nFree) << "no room was taken for the bytes";
            for (const char* pszName :
                 {"joined/film.avi", "film.avi.001", "film.avi.002", "film.avi.003"})
                std::remove((disk / pszName).c_str());
            std::remove((disk / "film.avi.sha256").c_str());
            ::sync();
        }
    }
    if (nMounted == 0)
        GTEST_SKIP() << "no file system image could be mounted here";
}

// SIGTERM or SIGHUP from another process while a join copies (held at its second part): the run
// stops at its next step, removes its hidden file, leaves the old file of the joined name as it
// was, and ends by the signal.
TEST(TerminalTest, ASignalDuringAJoinLeavesNothing) {
    for (const int nSignal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(nSignal);
        CTempDir dir;
        const std::string strSource = dir.WriteRandom("film.avi", 5000);
        ASSERT_EQ(RunQuarvel({"-c", "--quiet", "--bytes=1000", strSource}).m_nStatus, 0);
        dir.Write("film.avi", "old");
        const auto before = CTempDir::List(dir.Path());
        CProgramChild child(QUARVEL_BINARY, {"-c", "--yes", "-j", dir / "film.avi.001"}, [] {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::setenv("LD_PRELOAD", QUARVEL_SLOW_COPY, 1);
            // A sanitizer's run-time library wants to come first; here the pause does.
            ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
        });
        ASSERT_TRUE(child.WaitForErr("[paused]\n")) << child.Err();
        child.Signal(nSignal);
        const int nStatus = child.Wait();
        ASSERT_TRUE(WIFSIGNALED(nStatus)) << nStatus << child.Err();
        EXPECT_EQ(WTERMSIG(nStatus), nSignal);
        EXPECT_NE(child.Err().find("quarvel: The operation was aborted by the user.\n"),
                  std::string::npos)
            << child.Err();
        EXPECT_EQ(CTempDir::List(dir.Path()), before);
        EXPECT_EQ(CTempDir::Read(strSource), "old");
    }
}

// a answers the first replace question and all the later ones of the run, across files.
TEST(TerminalTest, YesToAllReplacesTheRest) {
    CTempDir dir;
    const std::string strA = dir.WriteRandom("a.bin", 2500);
    const std::string strB = dir.WriteRandom("b.bin", 500);
    for (const char* pszOld : {"a.bin.001", "a.bin.002", "a.bin.003", "b.bin.001"})
        dir.Write(pszOld, "old");
    const CRun run = RunQuarvel({"-c", "--quiet", "/s1000", strA, strB}, "a\n");
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    // Quiet: the questions answered by the a are not shown.
    EXPECT_EQ(run.m_strErr, "Confirm File Replace: " + dir / "a.bin.001" +
                                " already exists.\nDo you want to replace it? [y/N/a] \n");
    EXPECT_EQ(CTempDir::Read(dir / "a.bin.001") + CTempDir::Read(dir / "a.bin.002") +
                  CTempDir::Read(dir / "a.bin.003"),
              CTempDir::Read(strA));
    EXPECT_EQ(CTempDir::Read(dir / "b.bin.001"), CTempDir::Read(strB));
}

// Help, version and usage errors are answered before anything else: no window is tried (the
// display named here does not exist), no file is touched.
TEST(TerminalTest, HelpVersionAndUsageErrors) {
    const auto fnDisplay = [] {
        ::setenv("DISPLAY", ":4711", 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    };
    for (const char* pszHelp : {"--help", "-h", "/?"}) {
        const CRun run = RunProgram(QUARVEL_BINARY, {pszHelp}, "", fnDisplay);
        EXPECT_EQ(run.m_nStatus, 0) << pszHelp << run.m_strErr;
        EXPECT_EQ(run.m_strOut.rfind("Usage: quarvel [OPTION]... [FILE]...\n", 0), 0u) << pszHelp;
        EXPECT_NE(run.m_strOut.find("\n      --bytes=SIZE "), std::string::npos);
        EXPECT_EQ(run.m_strErr, "");
    }
    for (const char* pszVersion : {"--version", "-V"}) {
        const CRun run = RunProgram(QUARVEL_BINARY, {pszVersion}, "", fnDisplay);
        EXPECT_EQ(run.m_nStatus, 0) << pszVersion;
        EXPECT_EQ(run.m_strOut, VersionText());
        EXPECT_EQ(run.m_strOut.rfind("quarvel (File Quarvel) 2.52\n", 0), 0u);
    }

    CTempDir dir;
    const std::string strSource = dir.WriteRandom("film.avi", 3000);
    dir.Write("film.avi.001", "old");
    const struct {
        std::vector<std::string> args;
        std::string strError;
    } cases[] = {
        {{"/c", "--bogus", strSource}, "unrecognized option '--bogus'"},
        {{"--delete", "-c", "--bytes=0", strSource},
         "invalid part size '0': digits with K, M, G, KB, MB, GB, KiB, MiB or GiB, from 1 to "
         "4294967295 bytes (4G - 1)"},
        {{"-c", "--delete", "--yes", strSource, "--parts"},
         "option '--parts' requires an argument"},
        {{"-c", "--delete=yes", strSource}, "option '--delete' doesn't allow an argument"},
        // Even where the window would open.
        {{"--parts=99999999999", strSource},
         "invalid number of parts '99999999999': from 1 to "
         "4294967295"},
    };
    for (const auto& c : cases) {
        const auto before = CTempDir::List(dir.Path());
        const CRun run = RunProgram(QUARVEL_BINARY, c.args, "y\n", fnDisplay);
        EXPECT_EQ(run.m_nStatus, 2) << c.strError;
        EXPECT_EQ(run.m_strErr,
                  "quarvel: " + c.strError + "\nTry 'quarvel --help' for more information.\n");
        EXPECT_EQ(run.m_strOut, "");
        EXPECT_EQ(CTempDir::List(dir.Path()), before);
        EXPECT_EQ(CTempDir::Read(dir / "film.avi.001"), "old");
    }
}

// What was typed is done, or refused before anything is touched: every mistyped switch ends
// with status 2, the switch and a hint, and no part.
TEST(TerminalTest, MistypedSwitchesTouchNothing) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("big.bin", 3000);
    const std::string strSwitchSize =
        "': -s takes digits only, from 1 to 4294967295 bytes (4G - 1)";
    const struct {
        std::vector<std::string> args;
        std::string strError;
    } cases[] = {
        {{"-c", "-s10M", strSource},
         "invalid part size '-s10M" + strSwitchSize + "; use --bytes=10M"},
        {{"-c", strSource, "-b", "10M"}, "invalid option '-b'; use --bytes"},
        {{"-c", "-s0", strSource}, "invalid part size '-s0" + strSwitchSize},
        {{"/c", "/x", strSource}, "invalid option '/x'"},
        {{"-c", "--bytes=4G", strSource},
         "invalid part size '4G': digits with K, M, G, KB, MB, GB, KiB, MiB or GiB, from 1 to "
         "4294967295 bytes (4G - 1)"},
        {{"-c", "--name=x", strSource}, "option '--name' names the joined file: it goes with -j"},
        // Where the window would open, too.
        {{"-s1k", strSource}, "invalid part size '-s1k" + strSwitchSize + "; use --bytes=1k"},
    };
    for (const auto& c : cases) {
        const CRun run = RunQuarvel(c.args, "y\n");
        EXPECT_EQ(run.m_nStatus, 2) << c.strError;
        EXPECT_EQ(run.m_strErr,
                  "quarvel: " + c.strError + "\nTry 'quarvel --help' for more information.\n");
        EXPECT_EQ(CTempDir::List(dir.Path()), std::vector<std::string>{"big.bin"});
    }
}

// -cj is -c -j, and the part sizes take split's suffixes.
TEST(TerminalTest, ClusteredFlagsAndSuffixes) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("big.bin", 150000);
    const std::string strBytes = CTempDir::Read(strSource);
    CRun run = RunQuarvel({"-c", "--bytes=64k", strSource});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(CTempDir::Read(dir / "big.bin.001").size(), 65536u);
    EXPECT_EQ(CTempDir::Read(dir / "big.bin.003").size(), 150000u - 2 * 65536u);
    std::remove(strSource.c_str());
    run = RunQuarvel({"-cj", dir / "big.bin.003"});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(CTempDir::Read(strSource), strBytes);

    run = RunQuarvel({"-cs100000", "--yes", strSource});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(CTempDir::Read(dir / "big.bin.001").size(), 100000u);
    EXPECT_EQ(CTempDir::Read(dir / "big.bin.002").size(), 50000u);
}

// Each file to divide is divided in turn; one that fails is told, the next goes on, and the
// status says that one failed.
TEST(TerminalTest, SeveralFilesAreEachDivided) {
    CTempDir dir;
    const std::string strA = dir.WriteRandom("a.bin", 2500);
    const std::string strB = dir.WriteRandom("b.bin", 1500);
    CRun run = RunQuarvel({"-c", "-s1000", strA, dir / "missing.bin", strB});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_strErr, "Dividing part 1 of 3...\nDividing part 2 of 3...\n"
                            "Dividing part 3 of 3...\na.bin: 3 parts of 1000 B in " +
                                dir.Path() + "\nquarvel: " + dir / "missing.bin" +
                                " does not exist.\n"
                                "Dividing part 1 of 2...\nDividing part 2 of 2...\n"
                                "b.bin: 2 parts of 1000 B in " +
                                dir.Path() + "\n");
    EXPECT_EQ(CTempDir::Read(dir / "a.bin.001") + CTempDir::Read(dir / "a.bin.002") +
                  CTempDir::Read(dir / "a.bin.003"),
              CTempDir::Read(strA));
    EXPECT_EQ(CTempDir::Read(dir / "b.bin.001") + CTempDir::Read(dir / "b.bin.002"),
              CTempDir::Read(strB));

    std::remove((dir / "a.bin.001").c_str());
    run = RunQuarvel({"-c", "--yes", "--quiet", "-s1000", strA, strB});
    EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strErr, "");
    EXPECT_TRUE(CTempDir::Exists(dir / "a.bin.001"));
}

TEST(TerminalTest, DivideChoices) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("film.avi", 10000);
    const std::string strBytes = CTempDir::Read(strSource);
    dir.MakeFolder("usb");

    // Into another folder, with the batch file; the original stays.
    CRun run = RunQuarvel({"-c", "--batch", "--bytes=4K", "--dest", dir / "usb", strSource});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(CTempDir::List(dir / "usb"),
              (std::vector<std::string>{"Rejoin 'film.avi'.bat", "film.avi.001", "film.avi.002",
                                        "film.avi.003"}));
    EXPECT_EQ(CTempDir::Read(dir / "usb/film.avi.001"), strBytes.substr(0, 4096));
    EXPECT_EQ(CTempDir::Read(dir / "usb/film.avi.003"), strBytes.substr(8192));
    EXPECT_EQ(CTempDir::Read(strSource), strBytes);

    // By count, deleting the original.
    run = RunQuarvel({"-c", "--parts=3", "--delete", strSource});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strErr, "Dividing part 1 of 3...\nDividing part 2 of 3...\n"
                            "Dividing part 3 of 3...\nDeleting original file...\n"
                            "film.avi: 3 parts of 3.3 KiB in " +
                                dir.Path() + "; the original was deleted\n");
    EXPECT_FALSE(CTempDir::Exists(strSource));
    EXPECT_EQ(CTempDir::Read(dir / "film.avi.001") + CTempDir::Read(dir / "film.avi.002") +
                  CTempDir::Read(dir / "film.avi.003"),
              strBytes);
    EXPECT_EQ(CTempDir::Read(dir / "film.avi.003").size(), 3333u);

    // A destination that is not a folder is refused before anything is written.
    run = RunQuarvel({"-c", "--dest", dir / "film.avi.001", dir / "film.avi.002"});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_strErr, "quarvel: The destination folder doesn't exist.\n  " +
                                dir / "film.avi.001" + ": Not a directory\n");
}

TEST(TerminalTest, JoinChoices) {
    CTempDir dir;
    const std::string strA = dir.Write("a.txt", "first ");
    const std::string strB = dir.Write("b.log", "second ");
    const std::string strC = dir.Write("c", "third");
    dir.MakeFolder("out");

    // Several files are the list, in the order given, each with the path check.
    CRun run =
        RunQuarvel({"-c", "-j", "--name=all.txt", "--dest=" + dir / "out", strC, strA, strB});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(CTempDir::Read(dir / "out/all.txt"), "thirdfirst second ");
    run = RunQuarvel({"-c", "-j", "--name=x", strA, dir / "missing"});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_strErr, "quarvel: " + dir / "missing" + " does not exist.\n");
    // Without a name the first file's gives none.
    run = RunQuarvel({"-c", "-j", strA, strB});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_strErr, "quarvel: The joined file name is not correct.\n  No name given\n");
    // A name goes by the rules of joined names.
    run = RunQuarvel({"-c", "-j", "--name=sub/x", strA, strB});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_strErr,
              "quarvel: The joined file name is not correct.\n  sub/x: A name cannot hold a /\n");
    EXPECT_EQ(CTempDir::List(dir.Path()), (std::vector<std::string>{"a.txt", "b.log", "c", "out"}));

    // One part brings the ones before it; another name, and the parts deleted afterwards.
    const std::string strSource = dir.WriteRandom("film.avi", 2500);
    const std::string strBytes = CTempDir::Read(strSource);
    ASSERT_EQ(RunQuarvel({"-c", "--bytes=1000", strSource}).m_nStatus, 0);
    run = RunQuarvel({"-c", "-j", "--name", "again.avi", "--delete", dir / "film.avi.003"});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(CTempDir::Read(dir / "again.avi"), strBytes);
    EXPECT_FALSE(CTempDir::Exists(dir / "film.avi.001"));
    EXPECT_FALSE(CTempDir::Exists(dir / "film.avi.003"));
    EXPECT_EQ(CTempDir::Read(strSource), strBytes);
}

// A name without a folder is the file of the working folder; so is a destination.
TEST(TerminalTest, BareNames) {
    CTempDir dir;
    const std::string strBytes = CTempDir::Read(dir.WriteRandom("film.avi", 2500));
    dir.MakeFolder("out");
    const auto fnInDir = [&dir] {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        if (::chdir(dir.Path().c_str()) != 0)
            ::_exit(126);
    };
    CRun run = RunProgram(QUARVEL_BINARY, {"-c", "/s1000", "film.avi"}, "", fnInDir);
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_TRUE(CTempDir::Exists(dir / "film.avi.003"));
    run = RunProgram(QUARVEL_BINARY, {"-c", "-j", "--dest=out", "film.avi.003"}, "", fnInDir);
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(CTempDir::Read(dir / "out/film.avi"), strBytes);
    run = RunProgram(QUARVEL_BINARY, {"-c", "-j", "--name=two", "film.avi.001", "film.avi.002"}, "",
                     fnInDir);
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(CTempDir::Read(dir / "two"), strBytes.substr(0, 2000));
    // A question names the file by its whole path.
    run = RunProgram(QUARVEL_BINARY, {"-c", "/s1000", "film.avi"}, "", fnInDir);
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_NE(run.m_strErr.find(": " + dir / "film.avi.001 already exists."), std::string::npos)
        << run.m_strErr;
}

TEST(TerminalTest, YesAndQuiet) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("a.bin", 2500);
    dir.Write("a.bin.002", "old");

    // --yes replaces without input; the question is still shown.
    CRun run = RunQuarvel({"-c", "--yes", "/s1000", strSource});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_NE(run.m_strErr.find(dir / "a.bin.002" + " already exists.\nDo you want to replace "
                                                    "it? [y/N] y\n"),
              std::string::npos)
        << run.m_strErr;
    EXPECT_EQ(CTempDir::Read(dir / "a.bin.002"), CTempDir::Read(strSource).substr(1000, 1000));

    // --quiet prints nothing on success, and the error on a failure.
    run = RunQuarvel({"-c", "--yes", "--quiet", "/s1000", strSource});
    EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strErr, "");
    run = RunQuarvel({"-c", "--quiet", "/s1000", strSource});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_strErr, "Confirm File Replace: " + dir / "a.bin.001" +
                                " already exists.\nDo you want to replace it? [y/N/a] \nquarvel: " +
                                dir / "a.bin.001" +
                                " already exists and was not replaced: no answer could be read "
                                "(--yes replaces it).\n");
    run = RunQuarvel({"-c", "--quiet", "-j", dir / "a.bin.007"});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_strErr,
              "quarvel: A part of this set is missing, so nothing was joined. Put the "
              "missing parts back beside the others, then join again.\n  4 parts "
              "are missing: " +
                  dir / "a.bin.004" + ", a.bin.005, a.bin.006, a.bin.007\n");
}

// Ctrl-C while the run waits for an answer, after every part of a divide with --delete is
// written: the run stops there, the original stays, and the program ends by the signal as
// shells expect. The answer sent afterwards changes nothing.
TEST(TerminalTest, CtrlCNeverDeletesAnOriginal) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("a.bin", 2500);
    const std::string strBytes = CTempDir::Read(strSource);
    dir.Write("Rejoin 'a.bin'.bat", "old");
    CProgramChild child(QUARVEL_BINARY, {"-c", "--batch", "--delete", "/s1000", strSource});
    ASSERT_TRUE(child.WaitForErr("The rejoin batch file already exists.\nDo you want to replace "
                                 "it? [y/N/a] "))
        << child.Err();
    child.Signal(SIGINT);
    child.WriteIn("y\n");
    const int nStatus = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(nStatus)) << nStatus << child.Err();
    EXPECT_EQ(WTERMSIG(nStatus), SIGINT);
    EXPECT_EQ(child.Err(), "Dividing part 1 of 3...\nDividing part 2 of 3...\n"
                           "Dividing part 3 of 3...\nCreating batch file...\n"
                           "Confirm File Replace: The rejoin batch file already exists.\n"
                           "Do you want to replace it? [y/N/a] \n"
                           "quarvel: The operation was aborted by the user.\n");
    EXPECT_EQ(CTempDir::Read(strSource), strBytes);
    EXPECT_EQ(CTempDir::Read(dir / "Rejoin 'a.bin'.bat"), "old");
    EXPECT_EQ(CTempDir::Read(dir / "a.bin.003"), strBytes.substr(2000));
}

// The windows are a module beside the program: a run in the terminal works without it, and a
// window that cannot open for want of it is refused clearly. The program alone is copied to a
// folder where its run path finds no module.
TEST(TerminalTest, TheTerminalNeedsNoWindowModule) {
    CTempDir dir;
    const std::string strProgram = dir / "quarvel";
    std::filesystem::copy_file(QUARVEL_BINARY, strProgram);
    std::filesystem::permissions(strProgram, std::filesystem::perms::owner_all);
    const std::string strSource = dir.WriteRandom("b.bin", 1500);
    CRun run = RunProgram(strProgram, {"/c", "/s1000", strSource});
    EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(CTempDir::Read(dir / "b.bin.001") + CTempDir::Read(dir / "b.bin.002"),
              CTempDir::Read(strSource));

    run = RunProgram(strProgram, {strSource}, "", [] { ::setenv("DISPLAY", ":4711", 1); });
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_strErr.rfind("quarvel: " + LoadText(IDS_ERR_NO_WINDOW_MODULE) + "\n  ", 0), 0u)
        << run.m_strErr;
    EXPECT_NE(run.m_strErr.find("quarvel_window.so"), std::string::npos) << run.m_strErr;

    // Nor is it looked for anywhere else: an empty entry of the library path stands for the
    // working folder, where anyone may have left a module of its name.
    const std::string strWork = dir / "work";
    std::filesystem::create_directory(strWork);
    std::filesystem::copy_file(QUARVEL_PLANTED_MODULE, strWork + "/quarvel_window.so");
    for (const char* pszPath : {":", "/nowhere::/usr/lib"}) {
        SCOPED_TRACE(pszPath);
        run = RunProgram(strProgram, {strSource}, "", [&] {
            ::setenv("DISPLAY", ":4711", 1);
            ::setenv("LD_LIBRARY_PATH", pszPath, 1);
            if (::chdir(strWork.c_str()) != 0)
                std::_Exit(125);
        });
        EXPECT_EQ(run.m_nStatus, 1) << run.m_strErr;
        EXPECT_FALSE(CTempDir::Exists(strWork + "/planted-module-ran"));
        // The place it was looked for is beside the program.
        EXPECT_NE(run.m_strErr.find("\n  " + dir.Path() + "/"), std::string::npos) << run.m_strErr;
    }
}

// The bash completion offers the options of --help, folders after --dest and files elsewhere.
TEST(TerminalTest, BashCompletion) {
    const char* const pszHelpers = "/usr/share/bash-completion/bash_completion";
    ASSERT_TRUE(CTempDir::Exists(pszHelpers)) << "scripts/setup installs bash-completion";
    CTempDir dir;
    dir.Write("film.avi", "x");
    dir.Write("-x", "x");
    dir.Write("up.txt", "x");
    dir.MakeFolder("usb");
    // Completes the words given as a user's Tab would, and prints the choices sorted.
    const std::string strScript = R"(
source "$1"
source "$2"
program="$3"
cd "$4"
choices() {
    COMP_WORDS=("$program" "$@")
    COMP_CWORD=$#
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _quarvel "$program" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ' '
}
choices --ba
choices --b
choices -
choices --dest u
choices -c u
choices -- -
)";
    const CRun run = RunProgram("/bin/bash", {"-c", strScript, "bash", pszHelpers,
                                              QUARVEL_COMPLETION, QUARVEL_BINARY, dir.Path()});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strOut,
              "--batch\n"
              "--batch --bytes=\n"
              "--batch --bytes= --checksums --delete --dest= --help --name= --no-check --parts= "
              "--quiet --script --stdout --sync --version --yes -c -d -j\n"
              "usb\n"
              "up.txt usb\n"
              "-x\n");
}

// --checksums and --script from the terminal: the list and the script beside the parts, the
// script rejoins, and a join checks against the list (quietly with --quiet).
TEST(TerminalTest, ChecksumListAndScript) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("my film.avi", 2500);
    const std::string strBytes = CTempDir::Read(strSource);
    CRun run = RunQuarvel({"-c", "--checksums", "--script", "--bytes=1000", strSource});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strErr, "Dividing part 1 of 3...\nDividing part 2 of 3...\n"
                            "Dividing part 3 of 3...\nCreating checksum list...\n"
                            "Creating rejoin script...\nmy film.avi: 3 parts of 1000 B in " +
                                dir.Path() + "\n");
    EXPECT_EQ(
        CTempDir::List(dir.Path()),
        (std::vector<std::string>{"Rejoin 'my film.avi'.sh", "my film.avi", "my film.avi.001",
                                  "my film.avi.002", "my film.avi.003", "my film.avi.sha256"}));

    std::remove(strSource.c_str());
    run = RunShell("/bin/dash \"$1\" 2>&1 >/dev/null", {dir / "Rejoin 'my film.avi'.sh"});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(CTempDir::Read(strSource), strBytes);

    std::remove(strSource.c_str());
    run = RunQuarvel({"-c", "-j", dir / "my film.avi.003"});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_NE(run.m_strErr.find(", checked against my film.avi.sha256\n"), std::string::npos)
        << run.m_strErr;
    std::remove(strSource.c_str());
    run = RunQuarvel({"-c", "--quiet", "-j", dir / "my film.avi.003"});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strErr, "");
    EXPECT_EQ(CTempDir::Read(strSource), strBytes);
}

// An operation's error names the file and the system's reason on the next line.
TEST(TerminalTest, OperationErrorSaysWhy) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("film.avi", 30);
    dir.MakeFolder("film.avi.002");
    const CRun run = RunQuarvel({"/c", "/s10", strSource}, "y\n");
    EXPECT_EQ(run.m_nStatus, 1);
    const std::string strError = "quarvel: An error occurred during the operation.\n  " +
                                 dir / "film.avi.002" + ": Is a directory\n";
    ASSERT_GE(run.m_strErr.size(), strError.size()) << run.m_strErr;
    EXPECT_EQ(run.m_strErr.substr(run.m_strErr.size() - strError.size()), strError);
    EXPECT_EQ(CTempDir::Read(strSource).size(), 30u);
}

// The files of /proc are the system's, not files in a folder: refused before anything is
// read (the operation's own check of a file that holds more than its length says is the
// shared files' test).
TEST(TerminalTest, AProcFileFails) {
    if (!CTempDir::Exists("/proc/cpuinfo"))
        GTEST_SKIP() << "no /proc here";
    const CRun run = RunQuarvel({"/c", "/proc/cpuinfo"});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_strErr, "quarvel: " + LoadText(IDS_ERR_NO_FILES) +
                                "\n  /proc/cpuinfo: " + LoadText(IDS_REASON_SYSTEM_FOLDER) + "\n");
}

// Only a file in a folder is a source. Standard input by another name (/dev/stdin, /dev/fd/0,
// /proc/self/fd/0) is refused, saying how to divide a stream: the parts would go into /dev and
// --delete would delete the link. A file reached through a symbolic link is divided, its parts
// beside the name given, but --delete refuses it, and a join's part given as a link too: the
// link is not the file.
TEST(TerminalTest, OnlyAFileInAFolderIsASource) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("film.avi", 2500);
    const std::string strBytes = CTempDir::Read(strSource);
    const std::string strLinks = dir.MakeFolder("links");
    ASSERT_EQ(::symlink(strSource.c_str(), (strLinks + "/film.avi").c_str()), 0);
    const std::string strRefused = "quarvel: " + LoadText(IDS_ERR_NO_FILES) + "\n  ";
    // Without --delete: a run that took the name would leave parts in /dev, and one with it
    // would take the machine's /dev/stdin. /dev/stdin itself is standard input, which divides as
    // a stream, given a name for its parts.
    for (const char* pszName : {"/dev/stdin", "/dev/fd/0", "/proc/self/fd/0"}) {
        SCOPED_TRACE(pszName);
        const auto before = FilesBelow(dir.Path());
        const CRun run = RunShell("unset DISPLAY WAYLAND_DISPLAY; f=$1; shift; exec \"$@\" <\"$f\"",
                                  {strSource, QUARVEL_BINARY, "-c", "--bytes=1000", pszName});
        if (std::string(pszName) == "/dev/stdin") {
            EXPECT_EQ(run.m_nStatus, 2);
            EXPECT_EQ(run.m_strErr.rfind("quarvel: " + LoadText(IDS_USAGE_STREAM_NAME), 0), 0u)
                << run.m_strErr;
        } else {
            EXPECT_EQ(run.m_nStatus, 1);
            EXPECT_EQ(run.m_strErr,
                      strRefused + pszName + ": " + LoadText(IDS_REASON_SYSTEM_FOLDER) + "\n");
        }
        EXPECT_NE(LoadText(IDS_REASON_SYSTEM_FOLDER).find("use - for standard input"),
                  std::string::npos);
        for (const char* pszPart : {".001", ".002", ".003"})
            EXPECT_FALSE(std::filesystem::remove(std::string(pszName) + pszPart));
        EXPECT_EQ(FilesBelow(dir.Path()), before);
    }
    // Through the link, without --delete: the parts lie beside the link.
    CRun run = RunQuarvel({"-c", "--quiet", "--bytes=1000", strLinks + "/film.avi"});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(CTempDir::List(strLinks), (std::vector<std::string>{"film.avi", "film.avi.001",
                                                                  "film.avi.002", "film.avi.003"}));
    EXPECT_EQ(CTempDir::List(dir.Path()), (std::vector<std::string>{"film.avi", "links"}));
    ASSERT_EQ(::symlink((strLinks + "/film.avi.002").c_str(), (dir / "second").c_str()), 0);
    const struct {
        const char* pszWhat;
        std::vector<std::string> args;
        std::string strLink;
    } rows[] = {
        {"a divide",
         {"-c", "--delete", "--bytes=1000", strLinks + "/film.avi"},
         strLinks + "/film.avi"},
        {"a join",
         {"-c", "--delete", "-j", "--name=joined", "--dest=" + dir.Path(),
          strLinks + "/film.avi.001", dir / "second", strLinks + "/film.avi.003"},
         dir / "second"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszWhat);
        const auto before = FilesBelow(dir.Path());
        run = RunQuarvel(row.args);
        EXPECT_EQ(run.m_nStatus, 1);
        EXPECT_EQ(run.m_strErr,
                  strRefused + row.strLink + ": " + LoadText(IDS_REASON_LINK_NOT_FILE) + "\n");
        EXPECT_EQ(FilesBelow(dir.Path()), before);
    }
    EXPECT_EQ(CTempDir::Read(strSource), strBytes);
}

// A standard descriptor closed by the caller is opened on /dev/null before anything else takes
// its number: with standard input closed a question is answered No at once instead of waiting on
// Ctrl-C's wake-up pipe. The help or the version to a closed output is lost: the run fails and
// says so, as other tools do.
TEST(TerminalTest, ClosedStandardDescriptors) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("a.bin", 10);
    dir.Write("a.bin.001", "old");
    const struct {
        const char* m_pszRedirect;
        std::vector<std::string> m_args;
        int m_nStatus;
        const char* m_pszErrEnd;
    } cases[] = {
        {"<&-", {"-c", strSource}, 1, "no answer could be read (--yes replaces it).\n"},
        {">&-", {"--version"}, 1, "quarvel: write error: Bad file descriptor\n"},
        {">&- <&-", {"--help"}, 1, "quarvel: write error: Bad file descriptor\n"},
        {"<&-", {"--version"}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pszRedirect);
        std::vector<std::string> args{QUARVEL_BINARY};
        args.insert(args.end(), c.m_args.begin(), c.m_args.end());
        const CRun run = RunShell(
            std::string("unset DISPLAY WAYLAND_DISPLAY; exec \"$@\" ") + c.m_pszRedirect, args);
        EXPECT_EQ(run.m_nStatus, c.m_nStatus) << run.m_strErr;
        const std::string strEnd = c.m_pszErrEnd;
        EXPECT_EQ(
            run.m_strErr.substr(run.m_strErr.size() - std::min(run.m_strErr.size(), strEnd.size())),
            strEnd)
            << run.m_strErr;
        EXPECT_EQ(CTempDir::Read(dir / "a.bin.001"), "old");
    }
}

// Past a file-size limit (ulimit -f) the write fails with the system's reason and names the
// part; the signal that would end the run without a word is ignored.
TEST(TerminalTest, FileSizeLimit) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("a.bin", 5000);
    for (const char* pszCopy : {"", "--checksums"}) {
        SCOPED_TRACE(pszCopy);
        std::filesystem::remove(dir / "a.bin.001");
        const CRun run = RunShell("unset DISPLAY WAYLAND_DISPLAY; ulimit -f 4 && exec \"$@\"",
                                  {QUARVEL_BINARY, "-c", "--yes", "--bytes=3000",
                                   pszCopy[0] ? pszCopy : "-d", strSource});
        EXPECT_EQ(run.m_nSignal, 0);
        EXPECT_EQ(run.m_nStatus, 1) << run.m_strErr;
        EXPECT_NE(run.m_strErr.find("\n  " + dir / "a.bin.001" + ": File too large\n"),
                  std::string::npos)
            << run.m_strErr;
        EXPECT_EQ(CTempDir::Read(strSource).size(), 5000u);
    }
}

// Under a low limit of open files (ulimit -n) a divide with --delete into many more parts than
// that keeps few enough of them open while they wait for the disk.
TEST(TerminalTest, OpenFileLimit) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("a.bin", 1500);
    const std::string strBytes = CTempDir::Read(strSource);
    const CRun run = RunShell("unset DISPLAY WAYLAND_DISPLAY; ulimit -n 64 && exec \"$@\"",
                              {QUARVEL_BINARY, "-c", "--delete", "--bytes=10", strSource});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr.substr(run.m_strErr.size() - 300);
    EXPECT_FALSE(CTempDir::Exists(strSource));
    std::string strJoined;
    for (int i = 1; i <= 150; ++i) {
        char szNumber[8];
        std::snprintf(szNumber, sizeof szNumber, ".%03d", i);
        strJoined += CTempDir::Read(strSource + szNumber);
    }
    EXPECT_TRUE(strJoined == strBytes);
}

// A SHA-256 library that cannot be loaded fails the run before a part is written, naming the
// library and the loader's reason.
TEST(TerminalTest, HashLibraryThatCannotBeLoaded) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("a.bin", 1500);
    const std::string strLibraries = dir.MakeFolder("lib");
    dir.Write("lib/libcrypto.so.3", "not a library");
    const CRun run =
        RunProgram(QUARVEL_BINARY, {"-c", "--checksums", "--bytes=1000", strSource}, "", [&] {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::setenv("LD_LIBRARY_PATH", strLibraries.c_str(), 1);
        });
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_strErr, "quarvel: An error occurred during the operation.\n  libcrypto.so.3: " +
                                strLibraries + "/libcrypto.so.3: file too short\n");
    EXPECT_EQ(CTempDir::List(dir.Path()), (std::vector<std::string>{"a.bin", "lib"}));
}

// The library never reads OpenSSL's configuration: one that leaves it no SHA-256 (only the
// null provider) changes nothing, where `openssl dgst` fails under it.
TEST(TerminalTest, HashLibraryReadsNoConfiguration) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("a.bin", 1500);
    const std::string strConfig = dir.Write("null.cnf", "openssl_conf = init\n"
                                                        "[init]\nproviders = providers\n"
                                                        "[providers]\nnull = null\n"
                                                        "[null]\nactivate = 1\n");
    ASSERT_NE(RunShell("OPENSSL_CONF=\"$1\" openssl dgst -sha256 \"$2\"", {strConfig, strSource})
                  .m_nStatus,
              0);
    const CRun run = RunProgram(
        QUARVEL_BINARY, {"-c", "--quiet", "--checksums", "--bytes=1000", strSource}, "", [&] {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::setenv("OPENSSL_CONF", strConfig.c_str(), 1);
        });
    EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(RunShell("cd \"$1\" && sha256sum -c --quiet a.bin.sha256", {dir.Path()}).m_nStatus,
              0);
}

// The help and the version to a device that takes nothing (a full disk): the run fails, saying
// why on standard error.
TEST(TerminalTest, HelpToAFullDevice) {
    for (const char* pszOption : {"--help", "--version"}) {
        SCOPED_TRACE(pszOption);
        const CRun run = RunShell("exec \"$@\" >/dev/full", {QUARVEL_BINARY, pszOption});
        EXPECT_EQ(run.m_nStatus, 1);
        EXPECT_EQ(run.m_strErr, "quarvel: write error: No space left on device\n");
    }
}

// Standard error decides whether the run talks to a terminal: with it on a terminal and
// standard input from /dev/null, the progress is one line redrawn in place, the window is never
// tried (a display is named), and the question is answered No from the empty input.
TEST(TerminalTest, StandardErrorDecidesTheTerminal) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("a.bin", 2500);
    dir.Write("a.bin.003", "old");
    const int fdMaster = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(fdMaster, 0);
    ASSERT_EQ(::grantpt(fdMaster), 0);
    ASSERT_EQ(::unlockpt(fdMaster), 0);
    const std::string strSlave = ::ptsname(fdMaster);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int fdSlave = ::open(strSlave.c_str(), O_RDWR | O_NOCTTY);
        const int fdNull = ::open("/dev/null", O_RDWR);
        if (fdSlave < 0 || fdNull < 0 || ::dup2(fdNull, 0) < 0 || ::dup2(fdNull, 1) < 0 ||
            ::dup2(fdSlave, 2) < 0)
            ::_exit(120);
        ::setenv("DISPLAY", ":4711", 1);
        ::unsetenv("QT_QPA_PLATFORM");
        ::execl(QUARVEL_BINARY, QUARVEL_BINARY, "-c", "--bytes=1000", strSource.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(121);
    }
    // The terminal's output up to the last close of its other end (EIO then).
    std::string strOut;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fdMaster, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);)
        if (n > 0)
            strOut.append(buffer, static_cast<std::size_t>(n));
    ::close(fdMaster);
    int nStatus = 0;
    ASSERT_EQ(::waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 1) << strOut;
    EXPECT_NE(strOut.find("\rDividing part 1 of 3... ["), std::string::npos) << strOut;
    EXPECT_NE(strOut.find("\033[K"), std::string::npos) << strOut;
    EXPECT_NE(strOut.find("[y/N/a] "), std::string::npos) << strOut;
    EXPECT_NE(strOut.find("not replaced: no answer could be read"), std::string::npos) << strOut;
    EXPECT_EQ(CTempDir::Read(dir / "a.bin.003"), "old");
}

// Parts take the source's permission bits and the joined file the first part's, less the
// set-id bits and the umask, as cp does: a private file stays private, also with --delete.
TEST(TerminalTest, ModesFollowTheOriginal) {
    const struct {
        mode_t m_nMode;
        const char* m_pszUmask;
        mode_t m_nExpected;
    } cases[] = {
        {0600, "022", 0600},  {0640, "022", 0640}, {0644, "022", 0644},
        {04755, "022", 0755}, {0666, "077", 0600}, {0444, "022", 0444},
    };
    const auto modeOf = [](const std::string& strPath) {
        struct stat st {};
        ::stat(strPath.c_str(), &st);
        return st.st_mode & 07777;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_nMode);
        CTempDir dir;
        const std::string strSource = dir.WriteRandom("a.bin", 2500);
        const std::string strBytes = CTempDir::Read(strSource);
        ASSERT_EQ(::chmod(strSource.c_str(), c.m_nMode), 0);
        const std::string strShell =
            std::string("unset DISPLAY WAYLAND_DISPLAY; umask ") + c.m_pszUmask + "; exec \"$@\"";
        CRun run =
            RunShell(strShell, {QUARVEL_BINARY, "-c", "--delete", "--bytes=1000", strSource});
        ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
        for (const char* pszPart : {".001", ".002", ".003"})
            EXPECT_EQ(modeOf(strSource + pszPart), c.m_nExpected) << pszPart;
        // The joined file follows the first part, whatever the others have, and never takes its
        // set-id bits.
        ::chmod((strSource + ".001").c_str(), c.m_nMode);
        ::chmod((strSource + ".002").c_str(), 0666);
        run = RunShell(strShell, {QUARVEL_BINARY, "-c", "-j", "--delete", strSource + ".001"});
        ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
        EXPECT_EQ(modeOf(strSource), c.m_nExpected);
        EXPECT_EQ(CTempDir::Read(strSource), strBytes);
    }
}

// Run by root over another user's private file, the parts are that user's, as `cp -p` makes
// them, and the joined file is its first part's owner's: the owner can still read and join what
// root divided. The user runs the join as itself.
TEST(TerminalTest, RootKeepsTheOwnerOfAUsersFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root writes files for another user";
    const COrdinaryUserProgram program;
    CTempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const std::string strSource = dir.WriteRandom("film.avi", 2500);
    const std::string strBytes = CTempDir::Read(strSource);
    ASSERT_EQ(::chown(strSource.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(strSource.c_str(), 0600), 0);
    const auto ownerOf = [](const std::string& strPath) {
        struct stat st {};
        ::stat(strPath.c_str(), &st);
        return std::pair<uid_t, gid_t>(st.st_uid, st.st_gid);
    };
    const std::pair<uid_t, gid_t> nobody{65534, 65534};
    CRun run = RunQuarvel({"-c", "--quiet", "--delete", "--bytes=1000", strSource});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    for (const char* pszPart : {".001", ".002", ".003"})
        EXPECT_EQ(ownerOf(strSource + pszPart), nobody) << pszPart;
    // The owner joins them back.
    run = program.Run({"-c", "--quiet", "-j", "--name=by-owner", strSource + ".001"});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(CTempDir::Read(dir / "by-owner"), strBytes);
    // Root's join of them is the first part's owner's too.
    run = RunQuarvel({"-c", "--quiet", "-j", strSource + ".001"});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(ownerOf(strSource), nobody);
    EXPECT_EQ(CTempDir::Read(strSource), strBytes);
    // Root's own file stays root's.
    const std::string strOwn = dir.WriteRandom("own.bin", 10);
    ASSERT_EQ(RunQuarvel({"-c", "--quiet", strOwn}).m_nStatus, 0);
    EXPECT_EQ(ownerOf(strOwn + ".001"), (std::pair<uid_t, gid_t>(0, 0)));
}

// A signal from another process after a divide with --delete has written its last line and
// deleted the original (the program held as it ends): the run has finished, and the program
// ends with its status, not by the signal. A signal before that ends it by the signal, as the
// Ctrl-C tests show.
TEST(TerminalTest, AFinishedRunEndsWithItsStatus) {
    for (const int nSignal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(nSignal);
        CTempDir dir;
        const std::string strSource = dir.WriteRandom("film.avi", 2500);
        const std::string strBytes = CTempDir::Read(strSource);
        CProgramChild child(QUARVEL_BINARY, {"-c", "--delete", "--bytes=1000", strSource}, [] {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::setenv("LD_PRELOAD", QUARVEL_PAUSE_AT_EXIT, 1);
            ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
        });
        ASSERT_TRUE(child.WaitForErr("[exiting]\n")) << child.Err();
        EXPECT_NE(child.Err().find("film.avi: 3 parts of 1000 B in " + dir.Path() +
                                   "; the original was deleted\n"),
                  std::string::npos)
            << child.Err();
        child.Signal(nSignal);
        child.Signal(nSignal);
        const int nStatus = child.Wait();
        ASSERT_TRUE(WIFEXITED(nStatus)) << nStatus << child.Err();
        EXPECT_EQ(WEXITSTATUS(nStatus), 0);
        EXPECT_FALSE(CTempDir::Exists(strSource));
        EXPECT_EQ(CTempDir::Read(strSource + ".001") + CTempDir::Read(strSource + ".002") +
                      CTempDir::Read(strSource + ".003"),
                  strBytes);
    }
}

// Standard error a pipe that nobody reads, full: the progress write waits for room. One signal
// stops the run at once all the same (the write gives way), the original stays, and the program
// ends by the signal.
TEST(TerminalTest, ASignalStopsARunWhoseOutputIsFull) {
    for (const int nSignal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(nSignal);
        CTempDir dir;
        const std::string strSource = dir.WriteRandom("film.avi", 100000);
        const std::string strBytes = CTempDir::Read(strSource);
        int fdErr[2];
        ASSERT_EQ(::pipe2(fdErr, O_CLOEXEC), 0);
        ::fcntl(fdErr[1], F_SETPIPE_SZ, 4096);
        const int nRoom = ::fcntl(fdErr[1], F_GETPIPE_SZ);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const int fdNull = ::open("/dev/null", O_RDWR);
            if (fdNull < 0 || ::dup2(fdNull, 0) < 0 || ::dup2(fdNull, 1) < 0 ||
                ::dup2(fdErr[1], 2) < 0)
                ::_exit(120);
            for (const int n : {SIGINT, SIGTERM, SIGHUP})
                std::signal(n, SIG_DFL);
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::execl(QUARVEL_BINARY, QUARVEL_BINARY, "-c", "--delete", "--bytes=1",
                    strSource.c_str(), static_cast<char*>(nullptr));
            ::_exit(121);
        }
        ::close(fdErr[1]);
        // Full once what it holds stays the same for longer than the progress lines are paced
        // (they go out together, a few times a second, in a write that may be larger than the
        // room left, which then waits for all of it).
        int nHeld = -1;
        for (int nSame = 0, i = 0; nSame < 25 && i < 1000; ++i) {
            ::usleep(20000);
            int nNow = 0;
            ::ioctl(fdErr[0], FIONREAD, &nNow);
            nSame = nNow == nHeld && nNow > 0 ? nSame + 1 : 0;
            nHeld = nNow;
        }
        ASSERT_GT(nHeld, 0);
        ASSERT_LE(nHeld, nRoom);
        ::kill(pid, nSignal);
        int nStatus = 0;
        pid_t nEnded = 0;
        for (int i = 0; i < 500 && nEnded == 0; ++i) {
            nEnded = ::waitpid(pid, &nStatus, WNOHANG);
            if (nEnded == 0)
                ::usleep(10000);
        }
        if (nEnded == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &nStatus, 0);
        }
        ::close(fdErr[0]);
        ASSERT_NE(nEnded, 0) << "still waiting for room five seconds after the signal";
        ASSERT_TRUE(WIFSIGNALED(nStatus)) << nStatus;
        EXPECT_EQ(WTERMSIG(nStatus), nSignal);
        EXPECT_EQ(CTempDir::Read(strSource), strBytes);
    }
}

// A list beside the parts that the user may not read is no missing list: the join fails, naming
// the list and the reason, says how to join without it, and writes nothing. Root reads every
// file, so the join is an ordinary user's.
TEST(TerminalTest, AListThatCannotBeReadFailsTheJoin) {
    const COrdinaryUserProgram program;
    CTempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string strSource = dir.WriteRandom("film.avi", 2500);
    ASSERT_EQ(::chmod(strSource.c_str(), 0644), 0);
    ASSERT_EQ(RunQuarvel({"-c", "--quiet", "--checksums", "--bytes=1000", strSource}).m_nStatus, 0);
    ASSERT_EQ(::chmod((dir / "film.avi.sha256").c_str(), 0), 0);
    const std::string strOut = dir.MakeFolder("out");
    ASSERT_EQ(::chmod(strOut.c_str(), 0777), 0);
    const CRun run = program.Run({"-c", "--quiet", "-j", "--dest=" + strOut, dir / "film.avi.001"});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_strErr,
              "quarvel: " + FormatTextArgs(IDS_ERR_LIST_UNREADABLE, {dir / "film.avi.sha256"}) +
                  "\n  " + std::strerror(EACCES) + "\n" + LoadText(IDS_NOTE_NO_CHECK) + "\n");
    EXPECT_EQ(CTempDir::List(strOut), std::vector<std::string>{});
}

// A divide killed (SIGKILL) in the middle of any of its writes, with every file a divide can
// write: no file under a real name is short. Each part there holds its bytes, the list, the
// script and the batch file are whole; at most the divide's hidden file is left, and the next
// divide removes it and completes.
TEST(TerminalTest, AKilledDivideLeavesNoShortFile) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("film.avi", 3500);
    const std::string strBytes = CTempDir::Read(strSource);
    ASSERT_EQ(::chmod(strSource.c_str(), 0600), 0);
    const std::vector<std::string> options{"-c",          "--quiet",  "--yes",  "--bytes=1000",
                                           "--checksums", "--script", "--batch"};
    // What a divide that is not killed writes, for comparison.
    const std::string strWhole = dir.MakeFolder("whole");
    std::vector<std::string> args = options;
    args.insert(args.end(), {"--dest=" + strWhole, strSource});
    ASSERT_EQ(RunQuarvel(args).m_nStatus, 0);
    const auto whole = FilesBelow(strWhole);
    ASSERT_EQ(whole.size(), 7u);
    int nKills = 0;
    for (int nAt = 1; nAt < 100; ++nAt) {
        SCOPED_TRACE(nAt);
        const std::string strOut = dir / "out";
        std::filesystem::remove_all(strOut);
        dir.MakeFolder("out");
        args = options;
        args.insert(args.end(), {"--dest=" + strOut, strSource});
        const CRun run = RunProgram(QUARVEL_BINARY, args, "", [nAt] {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::setenv("LD_PRELOAD", QUARVEL_KILL_AT_WRITE, 1);
            ::setenv("QUARVEL_KILL_AT_WRITE", std::to_string(nAt).c_str(), 1);
            ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
        });
        if (run.m_nSignal == 0) {
            // Past the last write: the divide is complete.
            EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
            EXPECT_EQ(FilesBelow(strOut).size(), whole.size());
            break;
        }
        ++nKills;
        ASSERT_EQ(run.m_nSignal, SIGKILL);
        int nHidden = 0;
        for (const auto& [strPath, strFileBytes] : FilesBelow(strOut)) {
            const std::string strName = std::filesystem::path(strPath).filename();
            if (strName == ".film.avi.dividing") {
                ++nHidden;
                continue;
            }
            ASSERT_TRUE(whole.count(strWhole + "/" + strName)) << strName;
            EXPECT_EQ(strFileBytes, whole.at(strWhole + "/" + strName)) << strName;
            struct stat st {};
            ASSERT_EQ(::stat(strPath.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0600u) << strName;
        }
        EXPECT_EQ(nHidden, 1);
        // The next divide takes the hidden file away and writes everything.
        const CRun again = RunQuarvel(args);
        EXPECT_EQ(again.m_nStatus, 0) << again.m_strErr;
        std::map<std::string, std::string> expected;
        for (const auto& [strPath, strFileBytes] : whole)
            expected[strOut + "/" + std::filesystem::path(strPath).filename().string()] =
                strFileBytes;
        EXPECT_EQ(FilesBelow(strOut), expected);
    }
    // Every part, the list, the script and the batch file were each cut once at least.
    EXPECT_GE(nKills, 7);
    EXPECT_EQ(CTempDir::Read(strSource), strBytes);
}

// join --delete held between two deletes while another program rewrites the third part in place
// at its length, or saves another file over it by a rename (as editors save): each part is
// checked right before its own delete, so that one is kept with its new bytes, the run fails
// saying which file was kept and why, and the joined file is complete.
TEST(TerminalTest, APartChangedBetweenTwoDeletesIsKept) {
    const struct {
        const char* m_pszWhat;
        const char* m_pszCommand; // run with sh, $1 the third part
        unsigned m_nReason;
    } rows[] = {
        {"rewritten in place", "printf 'XYZ' | dd of=\"$1\" conv=notrunc status=none",
         IDS_REASON_CHANGED},
        {"saved over by a rename", "head -c 1000 /dev/zero >\"$1.new\" && mv \"$1.new\" \"$1\"",
         IDS_REASON_REPLACED},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_pszWhat);
        CTempDir dir;
        const std::string strSource = dir.WriteRandom("film.avi", 4000);
        const std::string strBytes = CTempDir::Read(strSource);
        ASSERT_EQ(RunQuarvel({"-c", "--quiet", "--bytes=1000", strSource}).m_nStatus, 0);
        ASSERT_EQ(std::remove(strSource.c_str()), 0);
        const std::string strThird = strSource + ".003";
        CProgramChild child(QUARVEL_BINARY, {"-c", "--delete", "-j", strSource + ".001"}, [] {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::setenv("LD_PRELOAD", QUARVEL_SLOW_COPY, 1);
            ::setenv("QUARVEL_PAUSE_BEFORE_DELETE", "2", 1);
            ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
        });
        ASSERT_TRUE(child.WaitForErr("[paused before delete]\n")) << child.Err();
        ASSERT_EQ(RunShell(row.m_pszCommand, {strThird}).m_nStatus, 0);
        const std::string strChanged = CTempDir::Read(strThird);
        child.WriteIn("\n");
        const int nStatus = child.Wait();
        ASSERT_TRUE(WIFEXITED(nStatus)) << nStatus;
        EXPECT_EQ(WEXITSTATUS(nStatus), 1) << child.Err();
        EXPECT_NE(child.Err().find(FormatTextArgs(IDS_REASON_KEPT,
                                                  {FormatTextArgs(IDS_COMPLETE_ONE, {strSource}),
                                                   strThird, LoadText(row.m_nReason)})),
                  std::string::npos)
            << child.Err();
        EXPECT_EQ(CTempDir::Read(strSource), strBytes);
        EXPECT_FALSE(CTempDir::Exists(strSource + ".001"));
        EXPECT_FALSE(CTempDir::Exists(strSource + ".002"));
        EXPECT_EQ(CTempDir::Read(strThird), strChanged);
        EXPECT_TRUE(CTempDir::Exists(strSource + ".004"));
    }
}

// On FAT and exFAT (and through FUSE) a rewrite of a file need not move its times. A divide and a
// join with --delete read each original again right before its delete and compare it with what
// they read: a source rewritten in place while the leftovers question waits, or a part rewritten
// between two deletes, is kept, and the run fails saying why.
TEST(TerminalTest, OnFatARewriteIsSeenBeforeTheDelete) {
    const struct {
        const char* m_pszWhat;
        const char* m_pszMkfs;
        const char* m_pszKernelType;
        const char* m_pszFuseMount;
    } systems[] = {
        {"FAT", "mkfs.vfat", "vfat", "fusefat -o rw+"},
        {"exFAT", "mkfs.exfat", "exfat", "mount.exfat-fuse"},
    };
    int nMounted = 0;
    for (const auto& system : systems) {
        SCOPED_TRACE(system.m_pszWhat);
        const CFatImage image(system.m_pszMkfs, system.m_pszKernelType, system.m_pszFuseMount);
        const std::string strFolder = image.Path();
        if (strFolder.empty())
            continue;
        ++nMounted;
        const std::string strSource = strFolder + "/film.avi";
        CTempDir bytes;
        ASSERT_EQ(RunShell("cp \"$1\" \"$2\"", {bytes.WriteRandom("film.avi", 3000), strSource})
                      .m_nStatus,
                  0);
        const std::string strRewrite = "printf 'XYZ' | dd of=\"$1\" conv=notrunc status=none";
        // The divide: an earlier divide's fourth part makes it ask before the delete.
        ASSERT_EQ(RunShell("echo old >\"$1\"", {strSource + ".004"}).m_nStatus, 0);
        {
            CProgramChild child(QUARVEL_BINARY, {"-c", "--delete", "--bytes=1000", strSource});
            ASSERT_TRUE(child.WaitForErr("[y/N/a] ")) << child.Err();
            ASSERT_EQ(RunShell(strRewrite, {strSource}).m_nStatus, 0);
            child.WriteIn("n\n");
            const int nStatus = child.Wait();
            ASSERT_TRUE(WIFEXITED(nStatus));
            EXPECT_EQ(WEXITSTATUS(nStatus), 1) << child.Err();
            EXPECT_NE(child.Err().find(strSource + " was kept: " + LoadText(IDS_REASON_CHANGED)),
                      std::string::npos)
                << child.Err();
            EXPECT_EQ(CTempDir::Read(strSource).substr(0, 3), "XYZ");
        }
        // The join: its second part rewritten while the first is deleted.
        ASSERT_EQ(std::remove(strSource.c_str()), 0);
        ASSERT_EQ(std::remove((strSource + ".004").c_str()), 0);
        {
            CProgramChild child(QUARVEL_BINARY, {"-c", "--delete", "-j", strSource + ".001"}, [] {
                ::unsetenv("DISPLAY");
                ::unsetenv("WAYLAND_DISPLAY");
                ::setenv("LD_PRELOAD", QUARVEL_SLOW_COPY, 1);
                ::setenv("QUARVEL_PAUSE_BEFORE_DELETE", "1", 1);
                ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
            });
            ASSERT_TRUE(child.WaitForErr("[paused before delete]\n")) << child.Err();
            ASSERT_EQ(RunShell(strRewrite, {strSource + ".002"}).m_nStatus, 0);
            child.WriteIn("\n");
            const int nStatus = child.Wait();
            ASSERT_TRUE(WIFEXITED(nStatus));
            EXPECT_EQ(WEXITSTATUS(nStatus), 1) << child.Err();
            EXPECT_NE(
                child.Err().find(strSource + ".002 was kept: " + LoadText(IDS_REASON_CHANGED)),
                std::string::npos)
                << child.Err();
            EXPECT_FALSE(CTempDir::Exists(strSource + ".001"));
            EXPECT_EQ(CTempDir::Read(strSource + ".002").substr(0, 3), "XYZ");
            EXPECT_TRUE(CTempDir::Exists(strSource + ".003"));
        }
    }
    if (nMounted == 0)
        GTEST_SKIP() << "no FAT or exFAT image could be mounted here";
}

// Another program removes a part while a divide with --delete waits in its leftovers question:
// the part is missing at the check before the delete, and the source stays.
TEST(TerminalTest, APartRemovedDuringTheLeftoversQuestionKeepsTheSource) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("film.avi", 3000);
    const std::string strBytes = CTempDir::Read(strSource);
    dir.Write("film.avi.004", "an earlier divide's");
    CProgramChild child(QUARVEL_BINARY, {"-c", "--delete", "--bytes=1000", strSource});
    ASSERT_TRUE(child.WaitForErr("[y/N/a] ")) << child.Err();
    ASSERT_EQ(std::remove((strSource + ".002").c_str()), 0);
    child.WriteIn("n\n");
    const int nStatus = child.Wait();
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 1) << child.Err();
    EXPECT_NE(child.Err().find("  " + strSource + ".002: " + std::strerror(ENOENT) + "\n"),
              std::string::npos)
        << child.Err();
    EXPECT_EQ(CTempDir::Read(strSource), strBytes);
}

// A command typed in a terminal runs there whichever of its descriptors stays on it: with its
// output piped into a log (`2>&1 | tee log`) the run and its last line go to the log, and the
// window is never tried (a display is named on which none could open).
TEST(TerminalTest, AnyStandardDescriptorOnATerminalKeepsTheRunThere) {
    for (const int fdOnTerminal : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        SCOPED_TRACE(fdOnTerminal);
        CTempDir dir;
        const std::string strSource = dir.WriteRandom("a.bin", 2500);
        const std::string strLog = dir / "log";
        const int fdMaster = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(fdMaster, 0);
        ASSERT_EQ(::grantpt(fdMaster), 0);
        ASSERT_EQ(::unlockpt(fdMaster), 0);
        const std::string strSlave = ::ptsname(fdMaster);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const int fdSlave = ::open(strSlave.c_str(), O_RDWR | O_NOCTTY);
            const int fdNull = ::open("/dev/null", O_RDONLY);
            const int fdLog = ::open(strLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fdSlave < 0 || fdNull < 0 || fdLog < 0)
                ::_exit(120);
            const int fds[] = {fdNull, fdLog, fdLog};
            for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
                if (::dup2(fd == fdOnTerminal ? fdSlave : fds[fd], fd) < 0)
                    ::_exit(120);
            ::setenv("DISPLAY", ":4711", 1);
            ::unsetenv("WAYLAND_DISPLAY");
            ::unsetenv("QT_QPA_PLATFORM");
            ::execl(QUARVEL_BINARY, QUARVEL_BINARY, "-c", "--bytes=1000", strSource.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(121);
        }
        std::string strTerminal;
        char buffer[4096];
        for (ssize_t n;
             (n = ::read(fdMaster, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);)
            if (n > 0)
                strTerminal.append(buffer, static_cast<std::size_t>(n));
        ::close(fdMaster);
        int nStatus = 0;
        ASSERT_EQ(::waitpid(pid, &nStatus, 0), pid);
        const std::string strOut = CTempDir::Read(strLog) + strTerminal;
        ASSERT_TRUE(WIFEXITED(nStatus));
        EXPECT_EQ(WEXITSTATUS(nStatus), 0) << strOut;
        EXPECT_NE(strOut.find("a.bin: 3 parts of"), std::string::npos) << strOut;
        EXPECT_EQ(CTempDir::Read(strSource + ".003").size(), 500u);
        if (fdOnTerminal != STDERR_FILENO) {
            EXPECT_NE(CTempDir::Read(strLog).find("a.bin: 3 parts of"), std::string::npos);
        }
    }
}
