// SPDX-License-Identifier: GPL-3.0-or-later
// The rejoin batch file run in the Windows command interpreter (Wine's cmd) on the parts of
// divides by the real program, under the locale whose code page it was written for.

#include "operations/RejoinBatch.h"
#include "operations/Sha256.h"
#include "support/ProgramChild.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "task/BatchName.h"
#include "task/PartName.h"
#include "text/BatchEscape.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <locale.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct CCmdRun {
    int m_nStatus;
    std::string m_strOut;
    std::string m_strErr; // Wine's own messages
};

// What a failed expectation shows of a run: what cmd printed, then what Wine said.
std::ostream& operator<<(std::ostream& out, const CCmdRun& run) {
    return out << run.m_strOut << "\n-- wine's standard error --\n" << run.m_strErr;
}

bool LocaleInstalled(const std::string& strLocale) {
    locale_t loc = ::newlocale(LC_ALL_MASK, strLocale.c_str(), nullptr);
    if (loc)
        ::freelocale(loc);
    return loc != nullptr;
}

// Runs strCommand (a batch file's name or path) in cmd with strFolder as the working folder,
// its output caught in strOut, under strLocale, which also sets the code page in which Wine's
// cmd reads it. A key for the pause comes from the empty input. cmd is named by its full path:
// a bare name makes Wine start it through its start program and the shell's ShellExecuteEx,
// which now and then fails before cmd runs at all.
CCmdRun RunInCmd(const std::string& strFolder, const std::string& strCommand,
                 const std::string& strLocale, const std::string& strOut) {
    const CProgramRun run =
        RunProgram(QUARVEL_WINE, {"C:\\windows\\system32\\cmd.exe", "/c", strCommand}, "",
                   [&strFolder, &strOut, &strLocale] {
                       if (::chdir(strFolder.c_str()) != 0)
                           ::_exit(126);
                       const int fd = ::open(strOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                       ::dup2(fd, STDOUT_FILENO);
                       ::setenv("WINEPREFIX", QUARVEL_WINE_PREFIX, 1);
                       ::setenv("WINEDEBUG", "-all", 1);
                       ::setenv("WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d", 1);
                       ::setenv("LANG", strLocale.c_str(), 1);
                       ::setenv("LC_ALL", strLocale.c_str(), 1);
                       ::unsetenv("DISPLAY");
                       ::unsetenv("WAYLAND_DISPLAY");
                   });
    return {run.m_nStatus, CTempDir::Read(strOut), run.m_strErr};
}

// strPath as Wine's cmd names it: on drive Z:, with backslashes.
std::string WindowsPath(const std::string& strPath) {
    std::string strOut = "Z:" + strPath;
    std::replace(strOut.begin(), strOut.end(), '/', '\\');
    return strOut;
}

class RejoinBatchWineTest : public ::testing::Test {
public:
    std::string Out(const std::string& strName) const { return m_dir / ("out/" + strName); }

    // Divides a source of nLength bytes into out/ in nSize-byte parts with the batch file: the
    // real program in the terminal, under strLocale. Returns the source's bytes.
    // With bChecksums the checksum list is written too.
    std::string DivideWithBatch(const std::string& strName, std::size_t nLength,
                                std::uint32_t nSize, const std::string& strLocale,
                                bool bChecksums = false) {
        const std::string strSource = m_dir.WriteRandom(strName, nLength);
        std::vector<std::string> args = {"-c",
                                         "--batch",
                                         "--quiet",
                                         "--bytes=" + std::to_string(nSize),
                                         "--dest=" + m_dir.MakeFolder("out"),
                                         strSource};
        if (bChecksums)
            args.push_back("--checksums");
        const CProgramRun run = RunProgram(QUARVEL_BINARY, args, "", [&strLocale] {
            ::setenv("LANG", strLocale.c_str(), 1);
            ::setenv("LC_ALL", strLocale.c_str(), 1);
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
        });
        EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
        return CTempDir::Read(strSource);
    }

    // The batch file of strName run in cmd in out/. Wine hands its command line to cmd with
    // other quoting than a desktop does, so cmd runs it under a plain name.
    CCmdRun RunBatch(const std::string& strName, const std::string& strLocale) {
        std::filesystem::copy_file(Out(CBatchName::BatchFileName(strName)), Out("rejoin.bat"));
        return RunInCmd(m_dir / "out", "rejoin.bat", strLocale, m_dir / "cmd.out");
    }

    // A new folder below out/ whose path has nWindowsLength characters as cmd names it.
    std::string LongFolder(std::size_t nWindowsLength) const {
        std::string strFolder = Out("long");
        const std::size_t nMore = nWindowsLength - WindowsPath(strFolder).size() - 2;
        // Appended piece by piece: GCC 12 sees an overlap that cannot be in "/" + a temporary.
        strFolder.append("/").append(nMore / 2, 'd').append("/").append(nMore - nMore / 2, 'e');
        std::filesystem::create_directories(strFolder);
        return strFolder;
    }

    // Moves the files of out/ into strFolder, where the batch file then runs.
    void MoveOutInto(const std::string& strFolder) {
        for (const std::string& strName : CTempDir::List(m_dir / "out"))
            if (strName != "long")
                std::filesystem::rename(Out(strName), strFolder + "/" + strName);
        m_strFolder = strFolder;
    }

    CTempDir m_dir;
    // Where the batch file and the parts lie when the batch file runs.
    std::string m_strFolder;
};

// The number of copy lines in a batch text.
std::size_t CopyLines(const std::string& strBatch) {
    std::size_t n = 0;
    for (std::size_t i = 0; (i = strBatch.find("\r\ncopy /b ", i)) != std::string::npos; ++i)
        ++n;
    return n;
}

// The first part count whose batch file for strName needs a second copy line.
std::uint64_t FirstCountOfTwoLines(const std::string& strName) {
    for (std::uint64_t n = 1;; ++n) {
        CRejoinBatch batch;
        for (std::uint64_t k = 1; k <= n; ++k)
            batch.AddPart(PartFileName(strName, k), 1);
        if (CopyLines(batch.Finish(strName)) > 1)
            return n;
    }
}

const char* const EN = "en_US.UTF-8";

} // namespace

// Every row divides, runs the batch file in cmd and finds the source again, byte for byte.
TEST_F(RejoinBatchWineTest, RejoinsInCmd) {
    const std::uint64_t nTwoLines = FirstCountOfTwoLines("film.avi");
    const struct {
        const char* pszWhat;
        std::string strName;
        std::string strLocale;
        std::size_t nLength;
        std::uint32_t nSize;
    } rows[] = {
        {"one part", "film.avi", EN, 5, 10},
        {"blanks", "my holiday film 2024.avi", EN, 30, 10},
        {"percent signs", "100% sure %% %PATH% %1.txt", EN, 30, 10},
        {"characters the interpreter treats specially", "a&b^c(d)e!f'g,h;i=j +k~l.bin", EN, 30, 10},
        {"longest single copy line", "film.avi", EN, nTwoLines - 1, 1},
        {"first count with a second copy line", "film.avi", EN, nTwoLines, 1},
        {"a couple of thousand parts", "film.avi", EN, 2500, 1},
        {"Western European, code page 850", "Ørsted café.txt", "fr_FR.UTF-8", 30, 10},
        {"Cyrillic, code page 866", "фильм отпуск.avi", "ru_RU.UTF-8", 30, 10},
        // 表 ends in the byte of a backslash in code page 932.
        {"Japanese, code page 932", "映画 表示.avi", "ja_JP.UTF-8", 30, 10},
        {"empty source", "empty.bin", EN, 0, 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszWhat);
        ASSERT_TRUE(LocaleInstalled(row.strLocale)) << row.strLocale << ": run scripts/setup";
        std::filesystem::remove_all(m_dir.Path());
        std::filesystem::create_directory(m_dir.Path());
        const std::string strSource =
            DivideWithBatch(row.strName, row.nLength, row.nSize, row.strLocale);
        // The copy of the parts into the source's name is made beside them.
        const CCmdRun run = RunBatch(row.strName, row.strLocale);
        EXPECT_EQ(run.m_nStatus, 0) << run;
        EXPECT_TRUE(CTempDir::Exists(Out(row.strName))) << run;
        EXPECT_TRUE(CTempDir::Exists(Out(row.strName)) &&
                    CTempDir::Read(Out(row.strName)) == strSource);
        EXPECT_NE(run.m_strOut.find("  Done"), std::string::npos) << run;
    }
}

// How a row starts the batch file: in its own folder, by a relative path from the folder above
// it, or by its full path from the system folder (as "Run as administrator" does).
enum class EStart { InItsFolder, FromParent, FromSystemFolder };

// Each row changes the divide's folder, or where the batch file is started from, before it runs.
// A damaged set: the batch file says why it stops, writes no joined file (or leaves the one there
// untouched), never prints "Done" and ends with status 1. A set that is whole: the joined file
// is the source, byte for byte.
TEST_F(RejoinBatchWineTest, DamagedSets) {
    // A file of the kernel's that reports 4096 bytes and holds a few: a part that reads short.
    const std::string strShortRead = "/sys/devices/system/cpu/online";
    const struct {
        const char* pszWhat;
        std::uint32_t nSize;
        std::function<void(RejoinBatchWineTest&)> change;
        std::string strSays; // empty: the set is whole
        std::string strJoinedAfter;
        EStart start = EStart::InItsFolder;
        std::size_t nLength = 2000;
    } rows[] = {
        {"a missing part", 10,
         [](RejoinBatchWineTest& t) { std::filesystem::remove(t.Out("film.avi.003")); },
         "\"film.avi.003\"" + LoadText(IDS_BATCH_PART_MISSING), ""},
        {"a missing part of a later copy line", 1,
         [](RejoinBatchWineTest& t) { std::filesystem::remove(t.Out("film.avi.1999")); },
         "\"film.avi.1999\"" + LoadText(IDS_BATCH_PART_MISSING), ""},
        {"a part cut short", 10,
         [](RejoinBatchWineTest& t) { std::filesystem::resize_file(t.Out("film.avi.002"), 7); },
         "\"film.avi.002\"" + LoadText(IDS_BATCH_HOLDS) + "7" +
             FormatText(IDS_BATCH_PART_SIZE, "10"),
         ""},
        {"an empty part", 10,
         [](RejoinBatchWineTest& t) { std::filesystem::resize_file(t.Out("film.avi.200"), 0); },
         "\"film.avi.200\"" + LoadText(IDS_BATCH_HOLDS) + "0" +
             FormatText(IDS_BATCH_PART_SIZE, "10"),
         ""},
        {"a byte too many", 10,
         [](RejoinBatchWineTest& t) { std::filesystem::resize_file(t.Out("film.avi.001"), 11); },
         "\"film.avi.001\"" + LoadText(IDS_BATCH_HOLDS) + "11" +
             FormatText(IDS_BATCH_PART_SIZE, "10"),
         ""},
        {"a folder as a part", 10,
         [](RejoinBatchWineTest& t) {
             std::filesystem::remove(t.Out("film.avi.002"));
             t.m_dir.MakeFolder("out/film.avi.002");
         },
         "\"film.avi.002\"" + LoadText(IDS_BATCH_PART_FOLDER), ""},
        {"an existing joined file", 10,
         [](RejoinBatchWineTest& t) { t.m_dir.Write("out/film.avi", "precious"); },
         "\"film.avi\"" + LoadText(IDS_BATCH_JOINED_EXISTS), "precious"},
        // A link at the joined name that leads nowhere is no file: cmd sees none, and the
        // joined file takes the name.
        {"a link into nowhere at the joined name", 10,
         [](RejoinBatchWineTest& t) {
             std::filesystem::create_symlink(t.m_dir / "none/film.avi", t.Out("film.avi"));
         },
         "", ""},
        // What an interrupted run left under the temporary name is no obstacle.
        {"an earlier run was interrupted", 10,
         [](RejoinBatchWineTest& t) {
             t.m_dir.Write("out/" + CRejoinBatch::TempFileName("film.avi"), "half of it");
         },
         "", ""},
        // The part has the length it should, the copy takes fewer bytes from it and says
        // nothing: only the joined file's length shows it.
        {"a part that reads short", 4096,
         [strShortRead](RejoinBatchWineTest& t) {
             std::filesystem::remove(t.Out("film.avi.002"));
             std::filesystem::create_symlink(strShortRead, t.Out("film.avi.002"));
         },
         FormatText(IDS_BATCH_JOINED_SIZE, "10000"), "", EStart::InItsFolder, 10000},
        // cmd reaches a folder of 248 characters, not the parts in it.
        {"a path over 260 characters", 10,
         [](RejoinBatchWineTest& t) { t.MoveOutInto(t.LongFolder(248)); },
         "\"film.avi.001\"" + LoadText(IDS_BATCH_PART_UNREAD), ""},
        {"started from the folder above", 10, [](RejoinBatchWineTest&) {}, "", "",
         EStart::FromParent},
        {"started by its full path from the system folder", 10, [](RejoinBatchWineTest&) {}, "", "",
         EStart::FromSystemFolder},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszWhat);
        std::filesystem::remove_all(m_dir.Path());
        std::filesystem::create_directory(m_dir.Path());
        m_strFolder = Out("");
        if (row.nSize == 4096 && !std::filesystem::exists(strShortRead)) {
            ADD_FAILURE() << strShortRead << " is missing: no file reads short here";
            continue;
        }
        const std::string strSource = DivideWithBatch("film.avi", row.nLength, row.nSize, EN);
        std::filesystem::copy_file(Out(CBatchName::BatchFileName("film.avi")), Out("rejoin.bat"));
        row.change(*this);
        CCmdRun run{};
        if (row.start == EStart::InItsFolder) {
            run = RunInCmd(m_strFolder, "rejoin.bat", EN, m_dir / "cmd.out");
        } else if (row.start == EStart::FromParent) {
            run = RunInCmd(m_dir.Path(), "out\\rejoin.bat", EN, m_dir / "cmd.out");
        } else {
            run = RunInCmd(QUARVEL_WINE_PREFIX "/drive_c/windows/system32",
                           WindowsPath(Out("rejoin.bat")), EN, m_dir / "cmd.out");
        }
        const std::string strJoined = m_strFolder + "/film.avi";
        // The temporary file never stays.
        EXPECT_FALSE(CTempDir::Exists(m_strFolder + "/" + CRejoinBatch::TempFileName("film.avi")));
        if (row.strSays.empty()) {
            EXPECT_EQ(run.m_nStatus, 0) << run;
            EXPECT_TRUE(CTempDir::Exists(strJoined) && CTempDir::Read(strJoined) == strSource);
            EXPECT_NE(run.m_strOut.find("  Done"), std::string::npos) << run;
            continue;
        }
        EXPECT_EQ(run.m_nStatus, 1) << run;
        EXPECT_NE(run.m_strOut.find(row.strSays), std::string::npos) << run;
        EXPECT_EQ(run.m_strOut.find("Done"), std::string::npos) << run;
        // (A link into nowhere is no file.)
        if (row.strJoinedAfter.empty())
            EXPECT_FALSE(std::filesystem::exists(strJoined)) << run;
        else
            EXPECT_EQ(CTempDir::Read(strJoined), row.strJoinedAfter);
    }
}

// Where the divide made a checksum list, the batch file compares certutil's SHA-256 of the
// joined bytes with the list's before the joined file takes its name. A stand-in prints what
// certutil prints (Windows 7 in pairs with blanks, later versions in one word); Wine's own
// certutil prints nothing, which checks nothing and says so.
TEST_F(RejoinBatchWineTest, CertutilCheck) {
    const auto fnStandIn = [](const std::string& strDigits) {
        return "@echo SHA256 hash of %3:\r\n@echo " + strDigits +
               "\r\n@echo CertUtil: -hashfile command completed successfully.\r\n";
    };
    const struct {
        const char* pszWhat;
        std::function<std::string(const std::string&)> standIn; // of the right digest; "" none
        std::string strSays;
        bool bJoined;
    } rows[] = {
        {"Windows 10 and later", [&](const std::string& strHash) { return fnStandIn(strHash); },
         LoadText(IDS_BATCH_HASH_OK), true},
        {"Windows 7, pairs of digits in upper case",
         [&](const std::string& strHash) {
             std::string strPairs;
             for (std::size_t i = 0; i < strHash.size(); i += 2)
                 strPairs.append(i ? " " : "").append(strHash, i, 2);
             for (char& c : strPairs)
                 c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             return fnStandIn(strPairs);
         },
         LoadText(IDS_BATCH_HASH_OK), true},
        {"another digest", [&](const std::string&) { return fnStandIn(std::string(64, 'a')); },
         LoadText(IDS_BATCH_HASH_DIFFERS), false},
        {"an answer that is no digest",
         [&](const std::string&) { return fnStandIn("CertUtil: Unknown arg: -hashfile"); },
         LoadText(IDS_BATCH_NOT_CHECKED), true},
        {"Wine's certutil", [](const std::string&) { return std::string(); },
         LoadText(IDS_BATCH_NOT_CHECKED), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszWhat);
        std::filesystem::remove_all(m_dir.Path());
        std::filesystem::create_directory(m_dir.Path());
        const std::string strSource = DivideWithBatch("film.avi", 2000, 300, EN, true);
        const std::string strStandIn = row.standIn(CSha256::Of(strSource));
        if (!strStandIn.empty())
            m_dir.Write("out/certutil.bat", strStandIn);
        const CCmdRun run = RunBatch("film.avi", EN);
        EXPECT_NE(run.m_strOut.find(row.strSays), std::string::npos) << run;
        EXPECT_EQ(run.m_nStatus, row.bJoined ? 0 : 1) << run;
        EXPECT_EQ(run.m_strOut.find("  Done") != std::string::npos, row.bJoined) << run;
        EXPECT_EQ(CTempDir::Exists(Out("film.avi")), row.bJoined);
        if (row.bJoined) {
            EXPECT_TRUE(CTempDir::Read(Out("film.avi")) == strSource);
        }
        EXPECT_FALSE(CTempDir::Exists(Out(CRejoinBatch::TempFileName("film.avi"))));
        EXPECT_FALSE(CTempDir::Exists(Out(CRejoinBatch::HashFileName("film.avi"))));
    }
}

// A batch file stopped while it copies leaves no file of the joined name (the parts go into a
// temporary file), and the next run joins them from the start.
TEST_F(RejoinBatchWineTest, AnInterruptedRunLeavesNoJoinedFile) {
    const std::string strSource = DivideWithBatch("big.bin", 40u << 20, 40000, EN);
    std::filesystem::copy_file(Out(CBatchName::BatchFileName("big.bin")), Out("rejoin.bat"));
    const std::string strTemp = Out(CRejoinBatch::TempFileName("big.bin"));
    const std::string strFolder = m_dir / "out";
    const std::string strLog = m_dir / "cmd.out";
    {
        CProgramChild cmd(
            QUARVEL_WINE, {"C:\\windows\\system32\\cmd.exe", "/c", "rejoin.bat"},
            [&strFolder, &strLog] {
                if (::chdir(strFolder.c_str()) != 0)
                    ::_exit(126);
                const int fd = ::open(strLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                ::dup2(fd, STDOUT_FILENO);
                ::setenv("WINEPREFIX", QUARVEL_WINE_PREFIX, 1);
                ::setenv("WINEDEBUG", "-all", 1);
                ::setenv("WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d", 1);
                ::setenv("LANG", EN, 1);
                ::setenv("LC_ALL", EN, 1);
                ::unsetenv("DISPLAY");
                ::unsetenv("WAYLAND_DISPLAY");
            });
        cmd.CloseIn();
        // Stopped once the copy has begun, into whichever name it writes.
        const auto fnBegun = [&] {
            return (CTempDir::Exists(strTemp) && std::filesystem::file_size(strTemp) > 0) ||
                   CTempDir::Exists(Out("big.bin"));
        };
        for (int i = 0; i < 60000 && !fnBegun(); ++i)
            ::usleep(1000);
        cmd.Signal(SIGKILL);
        cmd.Wait();
    }
    ASSERT_TRUE(CTempDir::Exists(strTemp) || CTempDir::Exists(Out("big.bin")));
    // Never a part of the joined bytes under the joined name.
    if (CTempDir::Exists(Out("big.bin"))) {
        EXPECT_TRUE(CTempDir::Read(Out("big.bin")) == strSource);
        GTEST_SKIP() << "the copy ended before it could be stopped";
    }
    const CCmdRun run = RunInCmd(strFolder, "rejoin.bat", EN, strLog);
    EXPECT_EQ(run.m_nStatus, 0) << run;
    EXPECT_TRUE(CTempDir::Exists(Out("big.bin")) && CTempDir::Read(Out("big.bin")) == strSource);
    EXPECT_FALSE(CTempDir::Exists(strTemp));
}

// In a folder that cannot be written the batch file says that nothing was written, and leaves
// nothing. A read-only bind mount stands for it: root writes any folder whatever its mode.
TEST_F(RejoinBatchWineTest, AReadOnlyFolder) {
    const std::string strSource = DivideWithBatch("film.avi", 200, 100, EN);
    std::filesystem::copy_file(Out(CBatchName::BatchFileName("film.avi")), Out("rejoin.bat"));
    const std::string strFolder = m_dir / "out";
    if (::mount(strFolder.c_str(), strFolder.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "no bind mount here: " << std::strerror(errno);
    const bool bReadOnly = ::mount(nullptr, strFolder.c_str(), nullptr,
                                   MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    const auto before = CTempDir::List(strFolder);
    CCmdRun run{};
    if (bReadOnly)
        run = RunInCmd(strFolder, "rejoin.bat", EN, m_dir / "cmd.out");
    ::umount(strFolder.c_str());
    if (!bReadOnly)
        GTEST_SKIP() << "no read-only remount here";
    EXPECT_EQ(run.m_nStatus, 1) << run;
    EXPECT_NE(run.m_strOut.find(LoadText(IDS_BATCH_NOT_WRITTEN)), std::string::npos) << run;
    EXPECT_EQ(run.m_strOut.find("Done"), std::string::npos) << run;
    EXPECT_EQ(CTempDir::List(strFolder), before);
}

// The escaped form of an address echoes as the address, whatever it holds.
TEST_F(RejoinBatchWineTest, EscapedEchoPrintsTheText) {
    const std::string strAddress = "https://x.example/a?b=1&c=2|d<e>f^g%20h%PATH%!i!(j)";
    const std::string strQuoted = "say \"a&b|c\" then & d";
    const std::string strFolder = m_dir.MakeFolder("out");
    m_dir.Write("out/address.bat", "@echo off\r\necho " + EscapeEchoForBatch(strAddress) +
                                       "\r\necho " + EscapeEchoForBatch(strQuoted) + "\r\n");
    const CCmdRun run = RunInCmd(strFolder, "address.bat", EN, m_dir / "cmd.out");
    EXPECT_EQ(run.m_strOut, strAddress + "\r\n" + strQuoted + "\r\n");
}
