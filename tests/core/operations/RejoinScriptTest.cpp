#include "operations/RejoinScript.h"
#include "operations/ChecksumList.h"
#include "support/AwkwardNames.h"
#include "support/OperationFixture.h"
#include "support/RunProgram.h"
#include "task/PartName.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// The shells the script must run in, as a recipient starts it.
const std::vector<std::vector<std::string>> SHELLS = {
    {"/bin/dash"}, {"/bin/bash"}, {"/bin/busybox", "sh"}};

std::string ShellName(const std::vector<std::string>& shell) {
    return shell.back();
}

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

    // Runs the script as strScript from the folder strFrom ("/" by default) with PATH set to
    // strPath when one is given; its output and errors, and its status.
    CProgramRun RunScript(const std::vector<std::string>& shell, const std::string& strFrom = "/",
                          const std::string& strScript = "", const std::string& strPath = "") {
        std::vector<std::string> args(shell.begin() + 1, shell.end());
        args.push_back(strScript.empty() ? Script() : strScript);
        return RunProgram(shell[0], args, "", [strFrom, strPath] {
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
            if (::chdir(strFrom.c_str()) != 0)
                ::_exit(126);
            if (!strPath.empty())
                ::setenv("PATH", strPath.c_str(), 1);
        });
    }

    std::string m_strName;
};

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
        const CProgramRun run = RunScript(SHELLS[0], c.strFrom, c.strScript);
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
        {"no list", {"sha256sum"}, false, false, 0, "Done: 3 part(s) joined into film.avi.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        const std::string strBytes = Prepare("film.avi");
        if (!c.bList)
            std::filesystem::remove(Elsewhere("film.avi.sha256"));
        if (c.bDamaged)
            m_dir.Write("elsewhere/film.avi.002", std::string(1000, 'x'));
        // A PATH of just what the script needs, and the tools of this case.
        std::filesystem::remove_all(m_dir / "bin");
        m_dir.MakeFolder("bin");
        std::vector<std::string> tools = {"cat", "dirname", "mv", "rm"};
        tools.insert(tools.end(), c.tools.begin(), c.tools.end());
        for (const std::string& strTool : tools)
            std::filesystem::create_symlink("/usr/bin/" + strTool, m_dir / ("bin/" + strTool));
        const CProgramRun run = RunScript(SHELLS[0], "/", "", m_dir / "bin");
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
    EXPECT_NE(strText.find("\njoined='it'\\''s \\ here'\n"
                           "list='it'\\''s \\ here.sha256'\n"
                           "line_start='\\'\n"
                           "line_end='  it'\\''s \\\\ here'\n"
                           "set -- \\\n"
                           "    'it'\\''s \\ here.001' \\\n"
                           "    'it'\\''s \\ here.002'\n"),
              std::string::npos)
        << strText;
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
