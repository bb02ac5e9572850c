#include "terminal/CmdLineInfo.h"

#include "support/TempDir.h"
#include "terminal/CmdLineOptions.h"
#include "text/Resource.h"
#include "text/StringTable.h"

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

TEST(CmdLineInfoTest, PartSizesAndCounts) {
    const struct {
        std::vector<const char*> args;
        std::uint32_t nPartSize;
        std::uint32_t nPartCount;
        bool bByPartCount;
    } cases[] = {
        {{"--bytes=1000"}, 1000, 0, false},
        {{"--bytes", "1000"}, 1000, 0, false},
        {{"--bytes=0001"}, 1, 0, false},
        {{"--bytes=2K"}, 2048, 0, false},
        {{"--bytes=3M"}, 3145728, 0, false},
        {{"--bytes=1G"}, 1073741824, 0, false},
        {{"--bytes=2KB"}, 2000, 0, false},
        {{"--bytes=5MB"}, 5000000, 0, false},
        {{"--bytes=4GB"}, 4000000000u, 0, false},
        {{"--bytes=1KiB"}, 1024, 0, false},
        {{"--bytes=7MiB"}, 7340032, 0, false},
        {{"--bytes=3GiB"}, 3221225472u, 0, false},
        {{"--bytes=4294967295"}, 4294967295u, 0, false},
        {{"--bytes=4194303K"}, 4294966272u, 0, false},
        {{"--parts=5"}, 1457664, 5, true},
        {{"--parts", "4294967295"}, 1457664, 4294967295u, true},
        // The later of the two kinds wins, the switch of old among them.
        {{"--parts=5", "--bytes=10"}, 10, 5, false},
        {{"--bytes=10", "--parts=3"}, 10, 3, true},
        {{"--parts=3", "/s100"}, 100, 3, false},
        {{"/s100", "--bytes=1K"}, 1024, 0, false},
        {{"--parts=3", "/s1k"}, 1457664, 3, true},
    };
    for (const auto& c : cases) {
        const CCmdLineInfo info = Parse(c.args);
        const std::string strWhat =
            ::testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end()));
        EXPECT_EQ(info.m_nRequest, RequestTask) << strWhat << info.m_strUsageError;
        EXPECT_EQ(info.m_nPartSize, c.nPartSize) << strWhat;
        EXPECT_EQ(info.m_nPartCount, c.nPartCount) << strWhat;
        EXPECT_EQ(info.m_bByPartCount, c.bByPartCount) << strWhat;
    }
}

TEST(CmdLineInfoTest, UsageErrors) {
    const std::string strSize = "': digits with K, M, G, KB, MB, GB, KiB, MiB or GiB, from 1 to "
                                "4294967295 bytes";
    const std::string strCount = "': from 1 to 4294967295";
    const struct {
        std::vector<const char*> args;
        std::string strError;
    } cases[] = {
        {{"--bytes=0"}, "invalid part size '0" + strSize},
        {{"--bytes=4294967296"}, "invalid part size '4294967296" + strSize},
        {{"--bytes=4G"}, "invalid part size '4G" + strSize},
        {{"--bytes=5GiB"}, "invalid part size '5GiB" + strSize},
        {{"--bytes=99999999999999999999K"}, "invalid part size '99999999999999999999K" + strSize},
        {{"--bytes=1k"}, "invalid part size '1k" + strSize},
        {{"--bytes=1.5M"}, "invalid part size '1.5M" + strSize},
        {{"--bytes=-5"}, "invalid part size '-5" + strSize},
        {{"--bytes=+5"}, "invalid part size '+5" + strSize},
        {{"--bytes=K"}, "invalid part size 'K" + strSize},
        {{"--bytes= 5"}, "invalid part size ' 5" + strSize},
        {{"--bytes=5 "}, "invalid part size '5 " + strSize},
        {{"--bytes=0K"}, "invalid part size '0K" + strSize},
        {{"--bytes="}, "option '--bytes' requires an argument"},
        {{"f", "--bytes"}, "option '--bytes' requires an argument"},
        {{"--parts=0"}, "invalid number of parts '0" + strCount},
        {{"--parts=4294967296"}, "invalid number of parts '4294967296" + strCount},
        {{"--parts=5K"}, "invalid number of parts '5K" + strCount},
        {{"--parts", "x"}, "invalid number of parts 'x" + strCount},
        {{"--parts"}, "option '--parts' requires an argument"},
        {{"--dest"}, "option '--dest' requires an argument"},
        {{"--dest="}, "option '--dest' requires an argument"},
        {{"--name", ""}, "option '--name' requires an argument"},
        {{"--batch=yes"}, "option '--batch' doesn't allow an argument"},
        {{"--help=all"}, "option '--help' doesn't allow an argument"},
        {{"--bogus"}, "unrecognized option '--bogus'"},
        {{"--bogus=1", "--help"}, "unrecognized option '--bogus'"},
        {{"--Batch"}, "unrecognized option '--Batch'"},
        {{"--bat"}, "unrecognized option '--bat'"},
        {{"---batch"}, "unrecognized option '---batch'"},
    };
    for (const auto& c : cases) {
        const CCmdLineInfo info = Parse(c.args);
        const std::string strWhat =
            ::testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end()));
        EXPECT_EQ(info.m_nRequest, RequestUsageError) << strWhat;
        EXPECT_EQ(info.m_strUsageError, c.strError) << strWhat;
    }
}

TEST(CmdLineInfoTest, HelpAndVersion) {
    const struct {
        std::vector<const char*> args;
        CmdLineRequest nRequest;
    } cases[] = {
        {{"--help"}, RequestHelp},
        {{"-h"}, RequestHelp},
        {{"/?"}, RequestHelp},
        {{"-?"}, RequestHelp},
        {{"/c", "film.avi", "--help"}, RequestHelp},
        {{"--version"}, RequestVersion},
        {{"-V"}, RequestVersion},
        // The first one decides.
        {{"--help", "--bogus"}, RequestHelp},
        {{"--version", "--help"}, RequestVersion},
        {{"--bogus", "--help"}, RequestUsageError},
        // One letter only acts as the whole switch; upper and lower case differ.
        {{"-hV"}, RequestTask},
        {{"-H"}, RequestTask},
        {{"-v"}, RequestTask},
        {{"--", "--help"}, RequestTask},
    };
    for (const auto& c : cases) {
        const std::string strWhat =
            ::testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end()));
        EXPECT_EQ(Parse(c.args).m_nRequest, c.nRequest) << strWhat;
    }
}

TEST(CmdLineInfoTest, ChoicesAndFiles) {
    CCmdLineInfo info = Parse({"--batch", "--checksums", "--script", "--delete", "--yes", "--quiet",
                               "--dest=/d", "--name", "n.bin", "/c", "-j", "a.001", "b.002", "c"});
    EXPECT_EQ(info.m_nRequest, RequestTask) << info.m_strUsageError;
    EXPECT_TRUE(info.m_bCreateBatch);
    EXPECT_TRUE(info.m_bCreateChecksums);
    EXPECT_TRUE(info.m_bCreateScript);
    EXPECT_TRUE(info.m_bDeleteOriginals);
    EXPECT_TRUE(info.m_bAnswerYes);
    EXPECT_TRUE(info.m_bQuiet);
    EXPECT_FALSE(info.m_bShowDialog);
    EXPECT_EQ(info.m_nAction, TaskJoin);
    EXPECT_EQ(info.m_strDestFolder, "/d");
    EXPECT_EQ(info.m_strJoinedName, "n.bin");
    EXPECT_EQ(info.m_fileNames, (std::vector<std::string>{"a.001", "b.002", "c"}));
    EXPECT_EQ(info.m_strFileName, "a.001");

    // Nothing of it by default.
    info = Parse({"f"});
    EXPECT_FALSE(info.m_bCreateBatch || info.m_bCreateChecksums || info.m_bCreateScript ||
                 info.m_bDeleteOriginals || info.m_bAnswerYes || info.m_bQuiet ||
                 info.m_bByPartCount);
    EXPECT_EQ(info.m_strDestFolder, "");
    EXPECT_EQ(info.m_strJoinedName, "");

    // A value of its own is taken even when it looks like an option.
    info = Parse({"--name", "--batch", "--dest", "-c", "f"});
    EXPECT_EQ(info.m_strJoinedName, "--batch");
    EXPECT_EQ(info.m_strDestFolder, "-c");
    EXPECT_FALSE(info.m_bCreateBatch);
    EXPECT_TRUE(info.m_bShowDialog);
    EXPECT_EQ(info.m_fileNames, std::vector<std::string>{"f"});
    // The value holds everything after the first '='.
    info = Parse({"--name=a=b"});
    EXPECT_EQ(info.m_strJoinedName, "a=b");

    // After "--" every argument is a file, whatever it looks like.
    info = Parse({"--", "--batch", "-c", "/j", "--"});
    EXPECT_EQ(info.m_fileNames, (std::vector<std::string>{"--batch", "-c", "/j", "--"}));
    EXPECT_EQ(info.m_strFileName, "--batch");
    EXPECT_FALSE(info.m_bCreateBatch);
    EXPECT_TRUE(info.m_bShowDialog);
    EXPECT_EQ(info.m_nAction, TaskDivide);
}

TEST(CmdLineInfoTest, HelpListsEveryOption) {
    const std::string strHelp = HelpText();
    for (const CCmdLineOption& option : CmdLineOptions()) {
        if (option.m_pszLong) {
            std::string strForm = std::string("--") + option.m_pszLong;
            if (option.m_pszValue)
                strForm += std::string("=") + option.m_pszValue;
            EXPECT_NE(strHelp.find(" " + strForm), std::string::npos) << strForm;
        }
        if (option.m_cLetter) {
            EXPECT_NE(strHelp.find(std::string("  -") + option.m_cLetter), std::string::npos)
                << option.m_cLetter;
        }
        EXPECT_NE(strHelp.find(LoadText(option.m_nHelp).substr(0, 20)), std::string::npos)
            << option.m_nHelp;
    }
    EXPECT_NE(strHelp.find("\n  -c, /c                run the task at once"), std::string::npos);
    EXPECT_NE(strHelp.find("\n  -sBYTES, /sBYTES      part size in bytes"), std::string::npos);
    EXPECT_NE(strHelp.find("\n  -h, --help, /?        show this help"), std::string::npos);
    EXPECT_NE(strHelp.find("\n      --bytes=SIZE      part size: digits"), std::string::npos);
    EXPECT_NE(strHelp.find("\n      --                end of the options"), std::string::npos);
    // It fits a terminal of 80 columns.
    std::size_t nStart = 0;
    for (std::size_t nEnd; (nEnd = strHelp.find('\n', nStart)) != std::string::npos;
         nStart = nEnd + 1)
        EXPECT_LE(nEnd - nStart, 79u) << strHelp.substr(nStart, nEnd - nStart);
    EXPECT_EQ(nStart, strHelp.size());

    EXPECT_EQ(VersionText(), "File Quarvel 2.52\n" + LoadText(IDS_LINK_HOME) + "\n");
    EXPECT_EQ(UsageErrorText("x"), "quarvel: x\nTry 'quarvel --help' for more information.\n");
}
