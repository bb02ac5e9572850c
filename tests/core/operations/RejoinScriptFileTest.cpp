#include "operations/RejoinScript.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

// The file the rejoin script is made from when the program is built.
const std::string SCRIPT_FILE = QUARVEL_SOURCE_DIR "/src/core/text/rejoin.sh";

std::string ReadFile(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// The script as the program writes it passes the shell checker: the file it is made from is
// checked as it stands, with its example of the lines written for each file, and the
// checker's notes in it name each finding that is meant.
TEST(RejoinScriptFileTest, ShellCheckFindsNothing) {
    if (RunShell("command -v shellcheck").m_nStatus != 0)
        GTEST_SKIP() << "shellcheck is not installed (scripts/setup installs it)";
    const CProgramRun run = RunShell("shellcheck --norc --shell=sh \"$1\"", {SCRIPT_FILE});
    EXPECT_EQ(run.m_nStatus, 0) << run.m_strOut << run.m_strErr;
}

// What the checker read is what the program writes: the file without the checker's notes, and
// with the build's web site, is the script written for its example.
TEST(RejoinScriptFileTest, TheFileIsTheScriptWrittenForItsExample) {
    std::istringstream in(ReadFile(SCRIPT_FILE));
    std::string strExpected;
    for (std::string strLine; std::getline(in, strLine);) {
        const auto nStart = strLine.find_first_not_of(' ');
        if (nStart == std::string::npos || strLine.compare(nStart, 13, "# shellcheck ") != 0)
            strExpected += strLine + "\n";
    }
    const std::string strSite = "@QUARVEL_WEB_SITE@";
    ASSERT_NE(strExpected.find(strSite), std::string::npos);
    strExpected.replace(strExpected.find(strSite), strSite.size(), QUARVEL_WEB_SITE);
    const auto nOpen = strExpected.find("# >>>");
    const auto nClose = strExpected.find("# <<<\n");
    ASSERT_LT(nOpen, nClose);
    strExpected.erase(nClose, 6);
    strExpected.erase(nOpen, strExpected.find('\n', nOpen) + 1 - nOpen);

    CRejoinScript script;
    script.AddPart("film.avi.001");
    script.AddPart("film.avi.002");
    EXPECT_EQ(script.Finish("film.avi"), strExpected);
}
