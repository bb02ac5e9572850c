#include "terminal/CmdLineInfo.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CCmdLineInfo Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "quarvel");
    CCmdLineInfo info;
    ParseCommandLine(info, static_cast<int>(args.size()), args.data());
    return info;
}

} // namespace

TEST(CmdLineInfoTest, Switches) {
    const struct {
        std::vector<const char*> args;
        TaskAction nAction;
        bool bShowDialog;
        std::uint32_t nPartSize;
        const char* pszFile;
    } cases[] = {
        {{}, TaskDivide, true, 1457664, ""},
        {{"film.avi"}, TaskDivide, true, 1457664, "film.avi"},
        {{"/j", "/d", "f"}, TaskDivide, true, 1457664, "f"},
        {{"/d", "/j", "f"}, TaskJoin, true, 1457664, "f"},
        {{"-j", "f"}, TaskJoin, true, 1457664, "f"},
        {{"/c"}, TaskDivide, false, 1457664, ""},
        {{"-c"}, TaskDivide, false, 1457664, ""},
        {{"/s0"}, TaskDivide, true, 0, ""},
        {{"/s2048"}, TaskDivide, true, 2048, ""},
        {{"/s0100"}, TaskDivide, true, 100, ""},
        {{"/s2048", "/s100"}, TaskDivide, true, 100, ""},
        {{"/s99999999999"}, TaskDivide, true, 4294967295u, ""},
        {{"/S2048", "/s2k", "/s", "/s-5", "/C", "/cd", "/dj", "/cj", "/J"},
         TaskDivide,
         true,
         1457664,
         ""},
        {{"first", "second"}, TaskDivide, true, 1457664, "first"},
        {{"", "second"}, TaskDivide, true, 1457664, ""},
        {{"/x", "-", "a"}, TaskDivide, true, 1457664, "a"},
    };
    for (const auto& c : cases) {
        const CCmdLineInfo info = Parse(c.args);
        const std::string strWhat =
            ::testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end()));
        EXPECT_EQ(info.m_nAction, c.nAction) << strWhat;
        EXPECT_EQ(info.m_bShowDialog, c.bShowDialog) << strWhat;
        EXPECT_EQ(info.m_nPartSize, c.nPartSize) << strWhat;
        EXPECT_EQ(info.m_strFileName, c.pszFile) << strWhat;
    }
}

// Absolute paths begin with the switch character here: a path is told apart from a switch.
TEST(CmdLineInfoTest, AbsolutePathsAreFileNames) {
    CTempDir dir;
    const std::string strFile = dir.Write("film.avi", "x");
    CCmdLineInfo info = Parse({"/c", "/j", strFile.c_str()});
    EXPECT_EQ(info.m_strFileName, strFile);
    EXPECT_EQ(info.m_nAction, TaskJoin);
    EXPECT_FALSE(info.m_bShowDialog);

    // A path that does not exist yet is still a path when it holds a second slash.
    info = Parse({"/nowhere/film.avi"});
    EXPECT_EQ(info.m_strFileName, "/nowhere/film.avi");
    // One existing entry of the root folder is a path too.
    info = Parse({"/tmp"});
    EXPECT_EQ(info.m_strFileName, "/tmp");
}
