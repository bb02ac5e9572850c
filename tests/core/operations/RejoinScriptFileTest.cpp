// SPDX-License-Identifier: GPL-3.0-or-later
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

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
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
    std::string expected;
    for (std::string line; std::getline(in, line);) {
        const auto start = line.find_first_not_of(' ');
        if (start == std::string::npos || line.compare(start, 13, "# shellcheck ") != 0)
            expected += line + "\n";
    }
    const std::string site = "@QUARVEL_WEB_SITE@";
    ASSERT_NE(expected.find(site), std::string::npos);
    expected.replace(expected.find(site), site.size(), QUARVEL_WEB_SITE);
    const auto blockStart = expected.find("# >>>");
    const auto blockEnd = expected.find("# <<<\n");
    ASSERT_LT(blockStart, blockEnd);
    expected.erase(blockEnd, 6);
    expected.erase(blockStart, expected.find('\n', blockStart) + 1 - blockStart);

    CRejoinScript script;
    script.AddPart("film.avi.001", 1000);
    script.AddPart("film.avi.002", 500);
    EXPECT_EQ(script.Finish("film.avi"), expected);
}
