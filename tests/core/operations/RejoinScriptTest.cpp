// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/RejoinScript.h"
#include "operations/ChecksumList.h"
#include "support/AwkwardNames.h"
#include "support/OperationFixture.h"
#include "support/OrdinaryUser.h"
#include "support/RunProgram.h"
#include "task/PartName.h"

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The shells the script must run in, as a recipient starts it.
// zsh is the login shell of macOS.
const std::vector<std::vector<std::string>> SHELLS = {
    {"/bin/dash"}, {"/bin/bash", "--posix"}, {"/bin/busybox", "sh"}, {"/usr/bin/zsh"}};

std::string ShellName(const std::vector<std::string>& shell) {
    return shell.size() > 1 ? shell[0] + " " + shell[1] : shell[0];
}

// How the script is started: from which folder, as which path, with which arguments, PATH and
// environment, and what the child does to itself before the shell starts.
struct CStart {
    std::string strFrom = "/";
    std::string strScript{}; // the script beside the parts by default
    std::vector<std::string> args{};
    std::string strPath{};
    std::function<void()> fnChild{};
};

// A divide with the list and the script whose parts, script and list are copied into another
// folder, as a recipient gets them; the script runs there with the shell asked for.
class RejoinScriptTest : public COperationFixture {
public:
    // Returns the source's bytes.
    std::string Prepare(const std::string& strName, std::size_t nLength = 2500,
                        std::uint32_t nSize = 1000) {
        std::filesystem::remove_all(m_dir / "elsewhere");
        const std::string strBytes = SetUpDivideWithListAndScript(strName, nLength, nSize);
        EXPECT_EQ(Run(), 0u);
        m_dir.MakeFolder("elsewhere");
        for (const std::string& strFile : CTempDir::List(m_dir / "out"))
            std::filesystem::copy_file(Out(strFile), Elsewhere(strFile));
        m_strName = strName;
        return strBytes;
    }

    std::string Elsewhere(const std::string& strName) const {
        return m_dir / ("elsewhere/" + strName);
    }
    std::string Script() const { return Elsewhere(CRejoinScript::ScriptFileName(m_strName)); }

    // Runs the script with the shell as start says; its output and errors, and its status.
    CProgramRun RunScript(const std::vector<std::string>& shell, const CStart& start = {}) {
        std::vector<std::string> args(shell.begin() + 1, shell.end());
        args.push_back(start.strScript.empty() ? Script() : start.strScript);
        args.insert(args.end(), start.args.begin(), start.args.end());
        return RunProgram(shell[0], args, "", [&start] {
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
            if (::chdir(start.strFrom.c_str()) != 0)
                ::_exit(126);
            if (!start.strPath.empty())
                ::setenv("PATH", start.strPath.c_str(), 1);
            if (start.fnChild)
                start.fnChild();
        });
    }

    // A folder of the given programs, each a link to the system's or a script of its own, for
    // PATH.
    std::string Tools(const std::vector<std::pair<std::string, std::string>>& tools) {
        std::filesystem::remove_all(m_dir / "bin");
        m_dir.MakeFolder("bin");
        for (const auto& [strTool, strScript] : tools) {
            if (strScript.empty()) {
                std::filesystem::create_symlink("/usr/bin/" + strTool, m_dir / ("bin/" + strTool));
                continue;
            }
            m_dir.Write("bin/" + strTool, "#!/bin/sh\n" + strScript);
            std::filesystem::permissions(m_dir / ("bin/" + strTool),
                                         std::filesystem::perms::owner_all);
        }
        return m_dir / "bin";
    }

    std::string m_strName;
};

// The texts the script prints.
const std::string NOTHING = "Nothing was joined: ";
const std::string NO_CHECK_HOW = "To join the parts without checking them, start this script as "
                                 "QUARVEL_NO_CHECK=1 sh \"";

// The entries of a folder whose names begin with .rejoin-, the script's temporary names.
std::vector<std::string> Temporaries(const std::string& strFolder) {
    std::vector<std::string> out;
    for (const std::string& strName : CTempDir::List(strFolder))
        if (strName.rfind(".rejoin-", 0) == 0)
            out.push_back(strName);
    return out;
}

// In the child, before the shell starts: another user than root, as a recipient is; without
// root the test's own user already cannot write a read-only folder.
void DropRoot() {
    if (!BecomeOrdinaryUser())
        ::_exit(125);
}

} // namespace

// Every name, in every shell: the joined file is the source byte for byte, checked against the
// list, and nothing else is left behind.
TEST_F(RejoinScriptTest, JoinsInAnotherFolder) {
    for (const auto& shell : SHELLS) {
        for (const char* pszName : AWKWARD_NAMES) {
            SCOPED_TRACE(ShellName(shell) + ": " + pszName);
            const std::string strBytes = Prepare(pszName);
            auto files = CTempDir::List(m_dir / "elsewhere");
            const CProgramRun run = RunScript(shell);
            ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
            EXPECT_EQ(CTempDir::Read(Elsewhere(pszName)), strBytes);
            files.push_back(pszName);
            std::sort(files.begin(), files.end());
            EXPECT_EQ(CTempDir::List(m_dir / "elsewhere"), files);
            EXPECT_NE(run.m_strErr.find("Checked against " + CChecksumList::ListFileName(pszName) +
                                        ": OK\n"),
                      std::string::npos)
                << run.m_strErr;
        }
    }
}

// Started by a relative path, or by its bare name from its own folder.
TEST_F(RejoinScriptTest, StartedFromAnywhere) {
    const std::string strBytes = Prepare("film.avi");
    const std::string strScript = CRejoinScript::ScriptFileName("film.avi");
    const struct {
        std::string strFrom;
        std::string strScript;
    } cases[] = {
        {m_dir.Path(), "elsewhere/" + strScript},
        {m_dir / "elsewhere", strScript},
        {m_dir / "elsewhere", "./" + strScript},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strFrom + " " + c.strScript);
        const CProgramRun run =
            RunScript(SHELLS[0], {.strFrom = c.strFrom, .strScript = c.strScript});
        ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
        EXPECT_EQ(CTempDir::Read(Elsewhere("film.avi")), strBytes);
        std::filesystem::remove(Elsewhere("film.avi"));
    }
}

// A missing part, a file of the joined name, a damaged part: the script stops with a non-zero
// status, leaves no joined file and no temporary one, and replaces nothing.
TEST_F(RejoinScriptTest, Refusals) {
    const struct {
        const char* pszCase;
        void (*fnBreak)(RejoinScriptTest&);
        const char* pszMessage;
    } cases[] = {
        {"missing part",
         [](RejoinScriptTest& t) { std::filesystem::remove(t.Elsewhere("my film.avi.002")); },
         "Missing part: my film.avi.002\n"},
        {"existing joined file",
         [](RejoinScriptTest& t) { t.m_dir.Write("elsewhere/my film.avi", "old"); },
         "Nothing was joined: my film.avi already exists here, and it is not replaced.\n"},
        {"damaged part",
         [](RejoinScriptTest& t) {
             std::string strPart = CTempDir::Read(t.Elsewhere("my film.avi.003"));
             strPart[7] ^= 0x20;
             t.m_dir.Write("elsewhere/my film.avi.003", strPart);
         },
         "Nothing was joined: the parts do not match my film.avi.sha256"},
    };
    for (const auto& shell : SHELLS) {
        for (const auto& c : cases) {
            SCOPED_TRACE(ShellName(shell) + ": " + c.pszCase);
            Prepare("my film.avi");
            c.fnBreak(*this);
            const auto files = CTempDir::List(m_dir / "elsewhere");
            const std::string strJoined = CTempDir::Exists(Elsewhere("my film.avi"))
                                              ? CTempDir::Read(Elsewhere("my film.avi"))
                                              : "";
            const CProgramRun run = RunScript(shell);
            EXPECT_NE(run.m_nStatus, 0);
            EXPECT_NE(run.m_strErr.find(c.pszMessage), std::string::npos) << run.m_strErr;
            EXPECT_EQ(CTempDir::List(m_dir / "elsewhere"), files);
            if (!strJoined.empty()) {
                EXPECT_EQ(CTempDir::Read(Elsewhere("my film.avi")), strJoined);
            }
        }
    }
}

// The check uses sha256sum, or shasum as on macOS; without either, or without the list, the
// parts are joined unchecked and the script says so.
TEST_F(RejoinScriptTest, ChecksumTools) {
    const struct {
        const char* pszCase;
        std::vector<std::string> tools;
        bool bList;
        bool bDamaged;
        int nStatus;
        const char* pszMessage;
    } cases[] = {
        {"sha256sum", {"sha256sum"}, true, false, 0, "Checked against film.avi.sha256: OK\n"},
        {"shasum", {"shasum"}, true, false, 0, "Checked against film.avi.sha256: OK\n"},
        {"shasum, damaged", {"shasum"}, true, true, 1, "do not match film.avi.sha256"},
        {"no tool", {}, true, false, 0, "Not checked: neither sha256sum nor shasum was found.\n"},
        {"no list",
         {"sha256sum"},
         false,
         false,
         0,
         "Not checked: there is no film.avi.sha256 beside this script.\n"
         "Done: 3 part(s) joined into film.avi.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        const std::string strBytes = Prepare("film.avi");
        if (!c.bList)
            std::filesystem::remove(Elsewhere("film.avi.sha256"));
        if (c.bDamaged)
            m_dir.Write("elsewhere/film.avi.002", std::string(1000, 'x'));
        // A PATH of just what the script needs, and the tools of this case; no link: the
        // joined name is then made by mv.
        std::vector<std::pair<std::string, std::string>> tools = {
            {"cat", ""}, {"chmod", ""}, {"dirname", ""}, {"ls", ""},
            {"mv", ""},  {"rm", ""},    {"wc", ""}};
        for (const std::string& strTool : c.tools)
            tools.push_back({strTool, ""});
        const CProgramRun run = RunScript(SHELLS[0], {.strPath = Tools(tools)});
        EXPECT_EQ(run.m_nStatus, c.nStatus) << run.m_strErr;
        EXPECT_NE(run.m_strErr.find(c.pszMessage), std::string::npos) << run.m_strErr;
        EXPECT_EQ(run.m_strErr.find("Checked against") != std::string::npos,
                  c.nStatus == 0 && c.bList && !c.tools.empty())
            << run.m_strErr;
        if (c.nStatus == 0)
            EXPECT_EQ(CTempDir::Read(Elsewhere("film.avi")), strBytes);
        else
            EXPECT_FALSE(CTempDir::Exists(Elsewhere("film.avi")));
    }
}

// The script as the divide writes it: the values it works on, then the fixed text.
TEST_F(RejoinScriptTest, ScriptText) {
    Prepare("it's \\ here", 15, 10);
    const std::string strText = CTempDir::Read(Script());
    EXPECT_EQ(strText.substr(0, 10), "#!/bin/sh\n");
    EXPECT_NE(strText.find("\nscript=$0\n"
                           "joined='it'\\''s \\ here'\n"
                           "list='it'\\''s \\ here.sha256'\n"
                           "count=2\n"
                           "parts() {\n"
                           "    part 'it'\\''s \\ here.001' 10\n"
                           "    part 'it'\\''s \\ here.002' 5\n"
                           "}\n"),
              std::string::npos)
        << strText;
    // Its work is called on its last line only.
    EXPECT_EQ(strText.substr(strText.size() - 11), "\nmain \"$@\"\n");
}

// Every part must have the size it was written with, whether or not there is a list to check
// it and a tool to check with: a part cut short, grown or emptied is named and nothing is
// joined.
TEST_F(RejoinScriptTest, PartSizes) {
    const struct {
        const char* pszWhat;
        std::size_t nSize; // of film.avi.002, written with 1000
        bool bList;
        const char* pszNoCheck; // QUARVEL_NO_CHECK, or null
    } rows[] = {
        {"a short part", 999, true, nullptr},
        {"a short part, no list", 999, false, nullptr},
        {"a short part, QUARVEL_NO_CHECK", 600, true, "1"},
        {"a long part, no list", 1001, false, nullptr},
        {"an empty part, no list", 0, false, nullptr},
    };
    for (const auto& shell : SHELLS) {
        for (const auto& row : rows) {
            SCOPED_TRACE(ShellName(shell) + ": " + row.pszWhat);
            Prepare("film.avi");
            if (!row.bList)
                std::filesystem::remove(Elsewhere("film.avi.sha256"));
            std::filesystem::resize_file(Elsewhere("film.avi.002"), row.nSize);
            const char* pszNoCheck = row.pszNoCheck;
            const CProgramRun run = RunScript(shell, {.fnChild = [pszNoCheck] {
                                                  if (pszNoCheck)
                                                      ::setenv("QUARVEL_NO_CHECK", pszNoCheck, 1);
                                              }});
            EXPECT_EQ(run.m_nStatus, 1) << run.m_strErr;
            EXPECT_NE(run.m_strErr.find("Part of another size: film.avi.002 holds " +
                                        std::to_string(row.nSize) + " bytes, not 1000\n"),
                      std::string::npos)
                << run.m_strErr;
            EXPECT_EQ(run.m_strErr.find("Done"), std::string::npos) << run.m_strErr;
            EXPECT_FALSE(CTempDir::Exists(Elsewhere("film.avi")));
            EXPECT_TRUE(Temporaries(m_dir / "elsewhere").empty());
        }
    }
}

// A script cut short on its way to the recipient runs nothing of its work, wherever it ends.
TEST_F(RejoinScriptTest, ACutScriptRunsNothing) {
    Prepare("film.avi");
    const std::string strText = CTempDir::Read(Script());
    const std::size_t nLastLine = strText.rfind('\n', strText.size() - 2) + 1;
    for (const std::size_t nLength : {strText.size() / 3, strText.size() / 2, nLastLine}) {
        m_dir.Write("elsewhere/cut.sh", strText.substr(0, nLength));
        for (const auto& shell : SHELLS) {
            SCOPED_TRACE(ShellName(shell) + ": " + std::to_string(nLength));
            const CProgramRun run = RunScript(shell, {.strScript = Elsewhere("cut.sh")});
            EXPECT_EQ(run.m_strErr.find("Joining"), std::string::npos) << run.m_strErr;
            EXPECT_FALSE(CTempDir::Exists(Elsewhere("film.avi")));
            EXPECT_TRUE(Temporaries(m_dir / "elsewhere").empty());
        }
    }
}

// The joined file is as private as its first part: its permission bits, less the umask, and
// never the set-id ones.
TEST_F(RejoinScriptTest, TheJoinedFileTakesTheFirstPartsMode) {
    const struct {
        unsigned nMode;
        unsigned nUmask;
        unsigned nExpected;
    } rows[] = {{0600, 022, 0600}, {0644, 022, 0644}, {0640, 027, 0640},
                {0666, 022, 0644}, {0750, 022, 0750}, {04755, 022, 0755}};
    for (const auto& shell : SHELLS) {
        for (const auto& row : rows) {
            SCOPED_TRACE(ShellName(shell) + ": " + std::to_string(row.nMode));
            const std::string strBytes = Prepare("film.avi");
            for (const char* pszPart : {"film.avi.001", "film.avi.002", "film.avi.003"})
                ASSERT_EQ(::chmod(Elsewhere(pszPart).c_str(), row.nMode), 0);
            const unsigned nUmask = row.nUmask;
            const CProgramRun run =
                RunScript(shell, {.fnChild = [nUmask] { ::umask(static_cast<mode_t>(nUmask)); }});
            ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
            struct stat st {};
            ASSERT_EQ(::stat(Elsewhere("film.avi").c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, row.nExpected);
            EXPECT_EQ(CTempDir::Read(Elsewhere("film.avi")), strBytes);
        }
    }
}

// Where the script cannot work, in every shell it says why and where, leaves no joined file
// and no temporary one; a folder named on its command line takes the joined file instead.
TEST_F(RejoinScriptTest, FailuresSayWhy) {
    const std::string strFolder = m_dir / "elsewhere";
    const std::string strInto = m_dir / "into";
    const auto readOnly = [](RejoinScriptTest& t) {
        std::filesystem::permissions(t.m_dir.Path(), std::filesystem::perms(0755));
        std::filesystem::permissions(t.m_dir / "elsewhere", std::filesystem::perms(0555));
    };
    const struct {
        const char* pszWhat;
        std::function<void(RejoinScriptTest&)> change;
        CStart start;
        int nStatus;
        std::vector<std::string> says;
        std::string strJoined; // where the joined file is expected, empty: nowhere
    } rows[] = {
        // Parts on a stick that cannot be written, started by another user than root.
        {"a read-only folder",
         readOnly,
         {.fnChild = DropRoot},
         1,
         {NOTHING + "the folder " + strFolder + " is read-only.\n",
          "Copy the parts and this script into a folder you can write, or name a folder for the "
          "joined file: sh \"" +
              strFolder + "/Rejoin 'film.avi'.sh\" FOLDER\n"},
         ""},
        {"a read-only folder and a folder for the joined file",
         [readOnly, strInto](RejoinScriptTest& t) {
             readOnly(t);
             t.m_dir.MakeFolder("into");
             std::filesystem::permissions(strInto, std::filesystem::perms(0777));
         },
         {.args = {strInto}, .fnChild = DropRoot},
         0,
         {"Checked against film.avi.sha256: OK\n",
          "Done: 3 part(s) joined into " + strInto + "/film.avi.\n"},
         strInto + "/film.avi"},
        {"a folder for the joined file named from where the script starts",
         [](RejoinScriptTest& t) { t.m_dir.MakeFolder("into"); },
         {.strFrom = m_dir.Path(), .args = {"into"}},
         0,
         {"Done: 3 part(s) joined into " + strInto + "/film.avi.\n"},
         strInto + "/film.avi"},
        {"a folder for the joined file that is not there",
         [](RejoinScriptTest&) {},
         {.args = {strInto}},
         1,
         {NOTHING + strInto + " is not a folder.\n"},
         ""},
        {"two arguments", [](RejoinScriptTest&) {}, {.args = {"a", "b"}}, 2, {"Usage: sh "}, ""},
        // Names of an earlier run with the same process number: a file, a folder, a link into
        // nowhere, a link to a device that a redirection would open.
        {"old temporary names",
         [](RejoinScriptTest&) {},
         {.fnChild =
              [strFolder] {
                  const std::string strStem = strFolder + "/.rejoin-" + std::to_string(::getpid());
                  const int fd = ::open((strStem + "-0.tmp").c_str(), O_WRONLY | O_CREAT, 0644);
                  if (fd < 0 || ::write(fd, "old", 3) != 3 || ::close(fd) != 0 ||
                      ::mkdir((strStem + "-1.tmp").c_str(), 0755) != 0 ||
                      ::symlink("/nowhere", (strStem + "-2.tmp").c_str()) != 0 ||
                      ::symlink("/dev/null", (strStem + "-3.tmp").c_str()) != 0)
                      ::_exit(125);
              }},
         0,
         {"Done: 3 part(s) joined into film.avi.\n"},
         strFolder + "/film.avi"},
        // Reading a process's memory at address 0 fails.
        {"a part that cannot be read",
         [](RejoinScriptTest& t) {
             std::filesystem::remove(t.Elsewhere("film.avi.002"));
             std::filesystem::create_symlink("/proc/self/mem", t.Elsewhere("film.avi.002"));
         },
         {},
         1,
         {"Part of another size: film.avi.002 holds 0 bytes, not 1000\n"},
         ""},
        // A disk that fills up, as far as the copy can tell.
        {"a write that fails",
         [](RejoinScriptTest&) {},
         {.fnChild =
              [] {
                  ::signal(SIGXFSZ, SIG_IGN);
                  const rlimit limit{1500, 1500};
                  ::setrlimit(RLIMIT_FSIZE, &limit);
              }},
         1,
         {NOTHING + "the parts could not be copied into " + strFolder + ": ", "File too large\n"},
         ""},
    };
    for (const auto& shell : SHELLS) {
        for (const auto& row : rows) {
            SCOPED_TRACE(ShellName(shell) + ": " + row.pszWhat);
            std::filesystem::remove_all(strInto);
            const std::string strBytes = Prepare("film.avi");
            row.change(*this);
            const CProgramRun run = RunScript(shell, row.start);
            std::filesystem::permissions(strFolder, std::filesystem::perms(0755));
            EXPECT_EQ(run.m_nStatus, row.nStatus) << run.m_strErr;
            for (const std::string& strSays : row.says) {
                // zsh gives its commands the default action of SIGXFSZ back: the copy ends by
                // the signal, and says nothing.
                if (strSays == "File too large\n" && shell[0] == "/usr/bin/zsh")
                    continue;
                EXPECT_NE(run.m_strErr.find(strSays), std::string::npos) << run.m_strErr;
            }
            if (row.strJoined.empty()) {
                EXPECT_FALSE(CTempDir::Exists(Elsewhere("film.avi")));
                EXPECT_FALSE(CTempDir::Exists(strInto + "/film.avi"));
            } else {
                EXPECT_TRUE(CTempDir::Exists(row.strJoined) &&
                            CTempDir::Read(row.strJoined) == strBytes);
            }
            // What an earlier run left stays as it was; this run leaves nothing.
            const std::vector<std::string> left = Temporaries(strFolder);
            EXPECT_EQ(left.size(), row.pszWhat == std::string("old temporary names") ? 4u : 0u);
            for (const std::string& strName : left) {
                if (std::filesystem::is_regular_file(strFolder + "/" + strName)) {
                    EXPECT_EQ(CTempDir::Read(strFolder + "/" + strName), "old");
                }
            }
            if (CTempDir::Exists(strInto)) {
                EXPECT_TRUE(Temporaries(strInto).empty());
            }
        }
    }
}

// The list beside the script is read as sha256sum -c reads it and decides the joined file; a
// list that is there but cannot decide it stops the script before anything is joined and says
// how to join without it.
TEST_F(RejoinScriptTest, ListDecides) {
    // The divide's list: three part lines, then the whole file's.
    using Lines = std::vector<std::string>;
    const auto crlf = [](Lines lines) {
        for (std::string& strLine : lines)
            strLine += "\r";
        return lines;
    };
    const auto upper = [](std::string strHash) {
        for (char& c : strHash)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return strHash;
    };
    const struct {
        const char* pszWhat;
        std::function<Lines(const Lines&)> list; // nullopt-like: an empty function keeps it
        bool bDamaged;
        bool bNoCheck;
        int nStatus;
        std::vector<std::string> says;
    } rows[] = {
        {"every form sha256sum reads",
         [&](const Lines& l) {
             return crlf({"\xEF\xBB\xBF" + upper(l[0].substr(0, 64)) + " *film.avi.001",
                          "# a comment", "", l[1].substr(0, 64) + "  ./film.avi.002", "\\" + l[2],
                          "SHA256 (./film.avi) = " + upper(l[3].substr(0, 64))});
         },
         false,
         false,
         0,
         {"Checked against film.avi.sha256: OK\n"}},
        {"a list with Windows line ends and a damaged part",
         crlf,
         true,
         false,
         1,
         {NOTHING + "the parts do not match film.avi.sha256"}},
        {"a list without the whole file's line",
         [](const Lines& l) { return Lines(l.begin(), l.begin() + 3); },
         false,
         false,
         1,
         {NOTHING + "film.avi.sha256 cannot be used: it has no line for film.avi.\n",
          NO_CHECK_HOW}},
        {"a line that is no checksum line",
         [](Lines l) {
             l.insert(l.begin() + 2, "garbage");
             return l;
         },
         false,
         false,
         1,
         {"film.avi.sha256 cannot be used: line 3 is no checksum line.\n"}},
        {"a tab after the hash",
         [](Lines l) {
             l[0][64] = '\t';
             return l;
         },
         false,
         false,
         1,
         {"film.avi.sha256 cannot be used: line 1 is no checksum line.\n"}},
        {"an empty list",
         [](const Lines&) { return Lines{}; },
         false,
         false,
         1,
         {"film.avi.sha256 cannot be used: it holds no checksum line.\n", NO_CHECK_HOW}},
        {"the list of another divide of film.avi",
         [](Lines l) {
             l[3] = l[0].substr(0, 64) + "  film.avi";
             return l;
         },
         false,
         false,
         1,
         {NOTHING + "the parts do not match film.avi.sha256"}},
        {"two checksums for the whole file",
         [](Lines l) {
             l.push_back(l[0].substr(0, 64) + "  film.avi");
             return l;
         },
         false,
         false,
         1,
         {"cannot be used: it gives film.avi two different checksums.\n"}},
        {"QUARVEL_NO_CHECK over a list that cannot be used",
         [](const Lines&) { return Lines{"garbage"}; },
         false,
         true,
         0,
         {"Not checked: QUARVEL_NO_CHECK is set.\n", "Done: 3 part(s) joined into film.avi.\n"}},
    };
    for (const auto& shell : SHELLS) {
        for (const auto& row : rows) {
            SCOPED_TRACE(ShellName(shell) + ": " + row.pszWhat);
            const std::string strBytes = Prepare("film.avi");
            Lines lines;
            {
                std::istringstream in(CTempDir::Read(Elsewhere("film.avi.sha256")));
                for (std::string strLine; std::getline(in, strLine);)
                    lines.push_back(strLine);
            }
            ASSERT_EQ(lines.size(), 4u);
            std::string strList;
            for (const std::string& strLine : row.list(lines))
                strList += strLine + "\n";
            m_dir.Write("elsewhere/film.avi.sha256", strList);
            if (row.bDamaged) {
                std::string strPart = CTempDir::Read(Elsewhere("film.avi.002"));
                strPart[7] ^= 0x20;
                m_dir.Write("elsewhere/film.avi.002", strPart);
            }
            const CProgramRun run = RunScript(shell, {.fnChild = [&row] {
                                                  if (row.bNoCheck)
                                                      ::setenv("QUARVEL_NO_CHECK", "1", 1);
                                              }});
            EXPECT_EQ(run.m_nStatus, row.nStatus) << run.m_strErr;
            for (const std::string& strSays : row.says)
                EXPECT_NE(run.m_strErr.find(strSays), std::string::npos) << run.m_strErr;
            if (row.nStatus == 0) {
                EXPECT_TRUE(CTempDir::Exists(Elsewhere("film.avi")) &&
                            CTempDir::Read(Elsewhere("film.avi")) == strBytes);
            } else {
                EXPECT_FALSE(CTempDir::Exists(Elsewhere("film.avi")));
            }
            EXPECT_EQ(run.m_strErr.find("Checked") != std::string::npos,
                      row.nStatus == 0 && !row.bNoCheck)
                << run.m_strErr;
            EXPECT_TRUE(Temporaries(Elsewhere("")).empty());
        }
    }
}

// Something that takes the joined name between the script's last look and its last step (a
// wrapper around link and mv makes it right before them): the script replaces nothing, moves
// nothing into a folder and does not say "Done". Where the file system has no links (link
// fails), mv makes the name.
TEST_F(RejoinScriptTest, LastStepReplacesNothing) {
    const std::string strFile = "[ -e \"$t\" ] || echo intruder >\"$t\"\n";
    const std::string strFolder = "[ -e \"$t\" ] || mkdir \"$t\"\n";
    const std::string strNoLinks = "echo 'link: Operation not permitted' >&2\nexit 1\n";
    const auto link = [](const std::string& strMake) {
        return "t=$2\n" + strMake + "exec /usr/bin/link \"$@\"\n";
    };
    const auto mv = [](const std::string& strMake) {
        return "eval \"t=\\${$#}\"\n" + strMake + "exec /bin/mv \"$@\"\n";
    };
    const struct {
        const char* pszWhat;
        std::string strLink, strMv;
        const char* pszLeft; // what stands under the joined name afterwards
    } rows[] = {
        {"a file", link(strFile), mv(strFile), "file"},
        {"a folder", link(strFolder), mv(strFolder), "folder"},
        {"a folder, without links", strNoLinks, mv(strFolder), "folder"},
        {"nothing, without links", strNoLinks, mv(""), "joined"},
    };
    for (const auto& shell : SHELLS) {
        for (const auto& row : rows) {
            SCOPED_TRACE(ShellName(shell) + ": " + row.pszWhat);
            const std::string strBytes = Prepare("film.avi");
            const std::string strPath =
                Tools({{"link", row.strLink}, {"mv", row.strMv}}) + ":" + std::getenv("PATH");
            const CProgramRun run = RunScript(shell, {.strPath = strPath});
            const std::string strJoined = Elsewhere("film.avi");
            if (row.pszLeft == std::string("joined")) {
                EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
                EXPECT_TRUE(CTempDir::Exists(strJoined) && CTempDir::Read(strJoined) == strBytes);
                continue;
            }
            EXPECT_EQ(run.m_nStatus, 1) << run.m_strErr;
            EXPECT_NE(run.m_strErr.find(NOTHING + "film.avi appeared here meanwhile, and it is "
                                                  "not replaced.\n"),
                      std::string::npos)
                << run.m_strErr;
            EXPECT_EQ(run.m_strErr.find("Done"), std::string::npos) << run.m_strErr;
            if (row.pszLeft == std::string("file")) {
                EXPECT_TRUE(std::filesystem::is_regular_file(strJoined) &&
                            CTempDir::Read(strJoined) == "intruder\n");
            } else {
                EXPECT_TRUE(std::filesystem::is_directory(strJoined) &&
                            CTempDir::List(strJoined).empty());
            }
            EXPECT_TRUE(Temporaries(Elsewhere("")).empty());
        }
    }
}

TEST(RejoinScriptQuoteTest, QuotingForSh) {
    const struct {
        const char* pszText;
        const char* pszQuoted;
    } cases[] = {
        {"plain", "'plain'"},   {"it's", "'it'\\''s'"},
        {"''", "''\\'''\\'''"}, {"$x `y` \\ \"z\"", "'$x `y` \\ \"z\"'"},
        {"a\nb", "'a\nb'"},     {"", "''"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CRejoinScript::Quote(c.pszText), c.pszQuoted);
        // sh reads it back as the one word it was.
        const CProgramRun run = RunShell("printf %s " + CRejoinScript::Quote(c.pszText) + " >&2");
        EXPECT_EQ(run.m_strErr, c.pszText);
    }
}
