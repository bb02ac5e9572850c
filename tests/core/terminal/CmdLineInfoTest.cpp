// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/CmdLineInfo.h"

#include "support/TempDir.h"
#include "terminal/CmdLineOptions.h"
#include "terminal/CmdLineParser.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <vector>

namespace {

// Runs short argument lists through ReadCommandLine and compares the CCmdLineInfo it fills with
// what those words should mean. Parse puts a program name in front, as main would receive it, and
// hands back a fresh result, so nothing carries over from one command line to the next. Most tests
// are tables of rows walked by a loop; rows that must be refused go through ExpectUsageErrors,
// which checks both the request kind and the whole message. Tests about streams and absolute paths
// also need real entries on disk, made in a CTempDir. The last test leaves parsing aside and holds
// the help, version and error texts to fixed wording and layout.
CCmdLineInfo Parse(std::vector<const char*> args) {
    // The vector is taken by value, so this insertion leaves the caller's table row as written.
    // The row can then still be printed without the program name when a check fails.
    args.insert(args.begin(), "quarvel");
    CCmdLineInfo info;
    // The count includes the program name. No null pointer follows the last argument, unlike in
    // main, so the reader has to stop by the count.
    ReadCommandLine(info, static_cast<int>(args.size()), args.data());
    return info;
}

// A row holds bare pointers and owns no text. Rows built from a std::string's c_str() therefore
// need that string to outlive the table, unchanged. The message is the full text expected, without
// program name or line end, which UsageErrorText adds later.
struct CUsageCase {
    std::vector<const char*> args;
    std::string strError;
};

// Each command line is refused with its usage error.
template <std::size_t N> void ExpectUsageErrors(const CUsageCase (&cases)[N]) {
    // The array is taken by reference so that its length N is deduced and a new row needs no
    // count. EXPECT checks do not stop the loop, so one run reports all rows that fail.
    for (const auto& c : cases) {
        const CCmdLineInfo info = Parse(c.args);
        // The pointers are turned into std::string first because GoogleTest prints a const char*
        // with its address; this way a failure shows just the quoted words.
        const std::string strWhat =
            ::testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end()));
        EXPECT_EQ(info.m_request, CmdLineRequest::UsageError) << strWhat;
        EXPECT_EQ(info.m_strUsageError, c.strError) << strWhat;
    }
}

} // namespace

TEST(CmdLineInfoTest, Switches) {
    // The first row, with no arguments, fixes the defaults that the others start from: divide,
    // show the dialog, parts of 1457664 bytes, no file. Of two opposite or repeated switches the
    // later wins, so /j /d divides and /s2048 /s100 leaves 100.
    const struct {
        std::vector<const char*> args;
        TaskAction action;
        // Turned false by c wherever it stands in a cluster: -cj, -cs1000 and -dcs0100 all do it.
        bool bShowDialog;
        // Unsigned 32 bits wide, so 4294967295 is the largest size a row can expect. Leading zeros
        // do not mean octal: /s0100 is 100.
        std::uint32_t nPartSize;
        // The first operand, even when it is empty: with "" and then "second" the result stays "".
        // An empty string here can thus mean no file or an empty name.
        const char* pszFile;
    } cases[] = {
        {{}, TaskAction::Divide, true, 1457664, ""},
        {{"film.avi"}, TaskAction::Divide, true, 1457664, "film.avi"},
        {{"/j", "/d", "f"}, TaskAction::Divide, true, 1457664, "f"},
        {{"/d", "/j", "f"}, TaskAction::Join, true, 1457664, "f"},
        {{"-j", "f"}, TaskAction::Join, true, 1457664, "f"},
        {{"/c", "f"}, TaskAction::Divide, false, 1457664, "f"},
        {{"-c", "f"}, TaskAction::Divide, false, 1457664, "f"},
        {{"/s2048"}, TaskAction::Divide, true, 2048, ""},
        {{"/s0100"}, TaskAction::Divide, true, 100, ""},
        {{"/s2048", "/s100"}, TaskAction::Divide, true, 100, ""},
        {{"/s4294967295"}, TaskAction::Divide, true, 4294967295u, ""},
        // One-letter flags cluster, in either form; a value letter takes the rest.
        {{"-cj", "f"}, TaskAction::Join, false, 1457664, "f"},
        {{"/cj", "f"}, TaskAction::Join, false, 1457664, "f"},
        {{"-jd"}, TaskAction::Divide, true, 1457664, ""},
        {{"-cs1000", "f"}, TaskAction::Divide, false, 1000, "f"},
        // The value letter last takes the next argument, as getopt does; not the one after.
        {{"-s", "1000000", "f"}, TaskAction::Divide, true, 1000000, "f"},
        {{"-cs", "2048", "f", "1000"}, TaskAction::Divide, false, 2048, "f"},
        {{"/s", "100"}, TaskAction::Divide, true, 100, ""},
        {{"-dcs0100", "f"}, TaskAction::Divide, false, 100, "f"},
        {{"first", "second"}, TaskAction::Divide, true, 1457664, "first"},
        {{"", "second"}, TaskAction::Divide, true, 1457664, ""},
        // A file named - is reached by its path.
        {{"./-", "a"}, TaskAction::Divide, true, 1457664, "./-"},
    };
    // Traced for -cs 2048 f 1000: c clears the dialog, s ends the cluster and takes 2048 from the
    // next argument, f becomes the file name, and 1000 is merely a second operand that leaves the
    // size at 2048.
    for (const auto& c : cases) {
        const CCmdLineInfo info = Parse(c.args);
        const std::string strWhat =
            ::testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end()));
        EXPECT_EQ(info.m_choices.m_action, c.action) << strWhat;
        EXPECT_EQ(info.m_bShowDialog, c.bShowDialog) << strWhat;
        EXPECT_EQ(info.m_choices.m_nPartSize, c.nPartSize) << strWhat;
        EXPECT_EQ(info.m_choices.m_strFileName, c.pszFile) << strWhat;
        // A refused row could still match the other fields, so the request is checked as well. The
        // usage error is appended to show why a row was refused.
        EXPECT_EQ(info.m_request, CmdLineRequest::Task) << strWhat << info.m_strUsageError;
    }
}

// A switch that is none of the program's, or a part size that is not one, is refused with the
// switch as typed and, where one fits, the option to use instead.
TEST(CmdLineInfoTest, MistypedSwitches) {
    // Begins with the quote that closes the switch as typed, so a row supplies only the part
    // before it: "invalid part size '-s10M" joins up to '-s10M': -s takes digits only, and so on.
    const std::string strSwitchSize =
        "': -s takes digits only, from 1 to 4294967295 bytes (4G - 1)";
    // The hint depends on whether --bytes would take the value. 10M and 64k are valid there and
    // are repeated in the hint; 1.5M, -5 and x are not, so only the option is named; 0 and
    // 4294967296 are out of range for both, so no hint is given. A value from the next argument is
    // quoted after a space, as in '-s 10M'. In a cluster an unknown letter is reported alone: -cx
    // gives '-x'.
    const CUsageCase cases[] = {
        {{"-s10M", "big.bin"}, "invalid part size '-s10M" + strSwitchSize + "; use --bytes=10M"},
        {{"/s64k"}, "invalid part size '/s64k" + strSwitchSize + "; use --bytes=64k"},
        {{"-s1.5M"}, "invalid part size '-s1.5M" + strSwitchSize + "; use --bytes"},
        {{"-s-5"}, "invalid part size '-s-5" + strSwitchSize + "; use --bytes"},
        {{"-s"}, "option '-s' requires an argument"},
        {{"f", "/s"}, "option '/s' requires an argument"},
        {{"-s", "10M", "f"}, "invalid part size '-s 10M" + strSwitchSize + "; use --bytes=10M"},
        {{"-cs", "x"}, "invalid part size '-cs x" + strSwitchSize + "; use --bytes"},
        {{"-s0"}, "invalid part size '-s0" + strSwitchSize},
        {{"/s0000"}, "invalid part size '/s0000" + strSwitchSize},
        {{"-s4294967296"}, "invalid part size '-s4294967296" + strSwitchSize},
        {{"/s99999999999999999999999"},
         "invalid part size '/s99999999999999999999999" + strSwitchSize},
        {{"-cs10M"}, "invalid part size '-cs10M" + strSwitchSize + "; use --bytes=10M"},
        {{"big.bin", "-b", "10M"}, "invalid option '-b'; use --bytes"},
        {{"-b10M"}, "invalid option '-b'; use --bytes=10M"},
        {{"-n", "4"}, "invalid option '-n'; use --parts"},
        {{"-x"}, "invalid option '-x'"},
        {{"/x"}, "invalid option '/x'"},
        {{"/C"}, "invalid option '/C'"},
        {{"-S2048"}, "invalid option '-S'"},
        {{"-J"}, "invalid option '-J'"},
        {{"-cx"}, "invalid option '-x'"},
        {{"-v"}, "invalid option '-v'"},
        // The first error decides.
        {{"-x", "--bogus"}, "invalid option '-x'"},
        // --name names a joined file only, wherever -j stands.
        {{"--name=x", "f"}, "option '--name' names the joined file: it goes with -j"},
        {{"-j", "--name=x", "-d", "f"}, "option '--name' names the joined file: it goes with -j"},
        // A task to run at once needs its file; the window lets the user pick one.
        {{"-c"}, "missing file operand: name the file to divide"},
        {{"--quiet", "--bytes=1M"}, "missing file operand: name the file to divide"},
        {{"-cj"}, "missing part operand: name a part of the file to join"},
    };
    ExpectUsageErrors(cases);
    // Here --name comes before -j and is accepted, so the two can be matched only once the whole
    // line has been read. The row with -j, --name and then -d shows the same from the other side:
    // the final action counts.
    EXPECT_EQ(Parse({"--name=x", "-j", "f"}).m_request, CmdLineRequest::Task);
}

// Either of the terminal's own choices runs the task there, as -c does.
// "-" is standard input as in other tools, and a pipe or a character device by name is a stream
// too: only the terminal divides one, into parts named by --name, by size alone and with no
// original to delete. --stdout writes a join's bytes and no file.
TEST(CmdLineInfoTest, Streams) {
    // Has to stay in scope to the end of the test, since the pipe and the file are looked up by
    // path while the command lines are read.
    CTempDir dir;
    const std::string strPipe = dir / "pipe";
    const std::string strFile = dir.Write("a.bin", "x");
    // ASSERT rather than EXPECT, because without the pipe the rows that name it would test
    // something else. No process opens the other end, so an ordinary blocking open while the
    // arguments are read would hang the test here.
    ASSERT_EQ(::mkfifo(strPipe.c_str(), 0600), 0);
    // The rows keep c_str() pointers into strPipe and strFile, so neither string may be changed or
    // destroyed before the table has been used.
    const CUsageCase cases[] = {
        {{"--bytes=1M", "--name=x", "-"},
         "'-' goes with -c: only the terminal reads or writes a "
         "stream"},
        {{"-c", "-"}, "a stream has no name of its own: name its parts with --name=NAME"},
        {{"-c", strPipe.c_str()},
         "a stream has no name of its own: name its parts with "
         "--name=NAME"},
        {{"-c", "--name=x", "-", "a.bin"},
         "a stream is divided on its own: name no other file "
         "with it"},
        {{"-c", "--name=x", "--parts=3", "-"},
         "option '--parts' needs the length ahead, which a "
         "stream does not tell; use --bytes=SIZE"},
        {{"-c", "--name=x", "--delete", "/dev/stdin"},
         "option '--delete' deletes an original, "
         "which a stream does not have"},
        {{"-c", "-j", "a.001", "-"},
         "a join reads its parts from files, not from '-' (standard "
         "input); for a file named -, write ./-"},
        {{"-c", "--stdout", "a.bin"}, "option '--stdout' writes joined bytes: it goes with -j"},
        {{"-j", "--stdout", "a.001"},
         "'--stdout' goes with -c: only the terminal reads or writes "
         "a stream"},
        {{"-c", "-j", "--stdout", "--delete", "a.001"},
         "option '--delete' cannot go with "
         "'--stdout': the parts are then all that "
         "is kept of the file"},
        {{"-c", "-j", "--stdout", "--dest=/tmp", "a.001"},
         "options '--name' and '--dest' name a "
         "joined file, which '--stdout' does "
         "not write"},
        // Not a stream: --name still names a joined file only.
        {{"-c", "--name=x", strFile.c_str()},
         "option '--name' names the joined "
         "file: it goes with -j"},
    };
    ExpectUsageErrors(cases);
    // Only the first list spells out its type; the element type is deduced from it and the later
    // braces convert to it. The second row gives --parts=3 and then --bytes=1M: the later one
    // wins, so the refusal of --parts for a stream does not apply. The third gives no size and is
    // accepted too.
    for (const std::vector<const char*>& args :
         {std::vector<const char*>{"-c", "--bytes=1M", "--name=x", "-"},
          {"-c", "--name=x", "--parts=3", "--bytes=1M", "--checksums", strPipe.c_str()},
          {"-c", "--name=x", "/dev/stdin"}}) {
        const CCmdLineInfo info = Parse(args);
        EXPECT_EQ(info.m_request, CmdLineRequest::Task) << info.m_strUsageError;
        EXPECT_TRUE(info.m_choices.m_bStream) << args.back();
        // In a divide of a stream the same field that otherwise names the joined file carries the
        // base name for the parts.
        EXPECT_EQ(info.m_choices.m_strJoinedName, "x");
    }
    // The window takes a pipe for a file, and refuses it as one.
    EXPECT_FALSE(Parse({strPipe.c_str()}).m_choices.m_bStream);
    // The accepted counterpart of the refused --stdout rows: both -c and -j are present, and
    // neither --delete nor --dest is.
    const CCmdLineInfo info = Parse({"-c", "-j", "--stdout", "a.001"});
    EXPECT_EQ(info.m_request, CmdLineRequest::Task) << info.m_strUsageError;
    EXPECT_TRUE(info.m_choices.m_bToStandardOutput);
}

TEST(CmdLineInfoTest, YesAndQuietRunTheTaskAtOnce) {
    EXPECT_FALSE(Parse({"--yes", "f"}).m_bShowDialog);
    EXPECT_FALSE(Parse({"--quiet", "f"}).m_bShowDialog);
    // The contrast case: --batch only adds something to the task and leaves the dialog on, so an
    // option does not start the task merely by being long.
    EXPECT_TRUE(Parse({"--batch", "f"}).m_bShowDialog);
}

// Absolute paths begin with the switch character here: a path is told apart from a switch.
TEST(CmdLineInfoTest, AbsolutePathsAreFileNames) {
    CTempDir dir;
    const std::string strFile = dir.Write("film.avi", "x");
    // Three arguments beginning with a slash in one line: two must be read as switches and the
    // third as the file.
    CCmdLineInfo info = Parse({"/c", "/j", strFile.c_str()});
    EXPECT_EQ(info.m_choices.m_strFileName, strFile);
    EXPECT_EQ(info.m_choices.m_action, TaskAction::Join);
    EXPECT_FALSE(info.m_bShowDialog);

    // A path that does not exist yet is still a path when it holds a second slash.
    info = Parse({"/nowhere/film.avi"});
    EXPECT_EQ(info.m_choices.m_strFileName, "/nowhere/film.avi");
    // One existing entry of the root folder is a path too.
    info = Parse({"/tmp"});
    EXPECT_EQ(info.m_choices.m_strFileName, "/tmp");
    // So is what does not read as the program's switches, existing or not: the switch letters
    // clustered, the size's with digits after it, or one character, are switches.
    for (const char* pszPath : {"/nonexist", "/S2048", "/s-5", "/snap", "/cx", "/data.bin"}) {
        // The -c makes this check strict. Had the path been read as a switch, no file would be
        // left and the result would be a usage error rather than a task. /snap and /s-5 are paths
        // because no digit follows the s, and /cx because x is not a switch letter.
        info = Parse({"-c", pszPath});
        EXPECT_EQ(info.m_request, CmdLineRequest::Task) << pszPath << info.m_strUsageError;
        EXPECT_EQ(info.m_choices.m_strFileName, pszPath);
    }
    // /cs64k counts as a switch since a digit follows the s, although 64k is no valid size for it.
    // Only the empty file name is checked, as some of these, such as /x, are usage errors.
    for (const char* pszSwitch : {"/cj", "/s100", "/cs64k", "/x", "/C", "/jdc"})
        EXPECT_TRUE(Parse({pszSwitch}).m_choices.m_strFileName.empty()) << pszSwitch;
}

TEST(CmdLineInfoTest, PartSizesAndCounts) {
    // Size and count are kept side by side and the flag tells which one applies. After --parts=5
    // --bytes=10 the count is still 5 but the flag is false; after --bytes=10 --parts=3 the size
    // is still 10 and the flag is true.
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
        // split's lower-case k and m, its blocks of 512, and the forms with iB and B.
        {{"--bytes=64k"}, 65536, 0, false},
        {{"--bytes=10m"}, 10485760, 0, false},
        {{"--bytes=3b"}, 1536, 0, false},
        {{"--bytes=2kB"}, 2000, 0, false},
        {{"--bytes=2kiB"}, 2048, 0, false},
        {{"--bytes=3mB"}, 3000000, 0, false},
        {{"--parts=5"}, 1457664, 5, true},
        {{"--parts", "4294967295"}, 1457664, 4294967295u, true},
        // The later of the two kinds wins, the switch of old among them.
        {{"--parts=5", "--bytes=10"}, 10, 5, false},
        {{"--bytes=10", "--parts=3"}, 10, 3, true},
        {{"--parts=3", "/s100"}, 100, 3, false},
        {{"/s100", "--bytes=1K"}, 1024, 0, false},
    };
    // A bare letter or iB multiplies by powers of 1024, a B after the letter by powers of 1000: 2K
    // is 2048 and 2KB is 2000. 4194303K is 4294966272, the largest whole K that fits in 32 bits,
    // as one more would give 4294967296.
    for (const auto& c : cases) {
        const CCmdLineInfo info = Parse(c.args);
        const std::string strWhat =
            ::testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end()));
        EXPECT_EQ(info.m_request, CmdLineRequest::Task) << strWhat << info.m_strUsageError;
        EXPECT_EQ(info.m_choices.m_nPartSize, c.nPartSize) << strWhat;
        EXPECT_EQ(info.m_choices.m_nPartCount, c.nPartCount) << strWhat;
        EXPECT_EQ(info.m_choices.m_bByPartCount, c.bByPartCount) << strWhat;
    }
}

TEST(CmdLineInfoTest, UsageErrors) {
    const std::string strSize = "': digits with K, M, G, KB, MB, GB, KiB, MiB or GiB, from 1 to "
                                "4294967295 bytes (4G - 1)";
    const std::string strCount = "': from 1 to 4294967295";
    // Values out of range must be refused, not wrapped: 4294967296 cut to 32 bits would be 0, and
    // 99999999999999999999 exceeds even 64 bits before its K is applied. Signs and spaces, which
    // strtoul would skip or accept, are refused too. Case matters in units: k and m pass
    // elsewhere, but 1g, 1Kb and 1KIB do not. An empty value counts as a missing one, and --bat is
    // not completed to --batch as getopt_long would do.
    const CUsageCase cases[] = {
        {{"--bytes=0"}, "invalid part size '0" + strSize},
        {{"--bytes=4294967296"}, "invalid part size '4294967296" + strSize},
        {{"--bytes=4G"}, "invalid part size '4G" + strSize},
        {{"--bytes=5GiB"}, "invalid part size '5GiB" + strSize},
        {{"--bytes=99999999999999999999K"}, "invalid part size '99999999999999999999K" + strSize},
        {{"--bytes=1T"}, "invalid part size '1T" + strSize},
        {{"--bytes=1Q"}, "invalid part size '1Q" + strSize},
        {{"--bytes=1g"}, "invalid part size '1g" + strSize},
        {{"--bytes=1KIB"}, "invalid part size '1KIB" + strSize},
        {{"--bytes=1Kb"}, "invalid part size '1Kb" + strSize},
        {{"--bytes=1bB"}, "invalid part size '1bB" + strSize},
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
    ExpectUsageErrors(cases);
}

TEST(CmdLineInfoTest, HelpAndVersion) {
    const struct {
        std::vector<const char*> args;
        CmdLineRequest nRequest;
    } cases[] = {
        {{"--help"}, CmdLineRequest::Help},
        {{"-h"}, CmdLineRequest::Help},
        {{"/?"}, CmdLineRequest::Help},
        {{"-?"}, CmdLineRequest::Help},
        {{"/c", "film.avi", "--help"}, CmdLineRequest::Help},
        {{"--version"}, CmdLineRequest::Version},
        {{"-V"}, CmdLineRequest::Version},
        // The first one decides.
        {{"--help", "--bogus"}, CmdLineRequest::Help},
        {{"--version", "--help"}, CmdLineRequest::Version},
        {{"--bogus", "--help"}, CmdLineRequest::UsageError},
        // Clustered, the first one decides too; upper and lower case differ.
        {{"-hV"}, CmdLineRequest::Help},
        {{"-Vh"}, CmdLineRequest::Version},
        {{"-ch"}, CmdLineRequest::Help},
        {{"-H"}, CmdLineRequest::UsageError},
        {{"--", "--help"}, CmdLineRequest::Task},
    };
    // Reading is settled by the first help, version or error met: --help --bogus is help, while
    // --bogus --help is an error. A task switch before it does not get in the way, so -ch is help
    // and needs no file. After -- the word --help is just a file name.
    for (const auto& c : cases) {
        const std::string strWhat =
            ::testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end()));
        EXPECT_EQ(Parse(c.args).m_request, c.nRequest) << strWhat;
    }
}

TEST(CmdLineInfoTest, ChoicesAndFiles) {
    CCmdLineInfo info = Parse({"--batch", "--checksums", "--script", "--delete", "--yes", "--quiet",
                               "--dest=/d", "--name", "n.bin", "/c", "-j", "a.001", "b.002", "c"});
    EXPECT_EQ(info.m_request, CmdLineRequest::Task) << info.m_strUsageError;
    EXPECT_TRUE(info.m_choices.m_bCreateBatch);
    EXPECT_TRUE(info.m_choices.m_bCreateChecksums);
    EXPECT_TRUE(info.m_choices.m_bCreateScript);
    EXPECT_TRUE(info.m_choices.m_bDeleteOriginals);
    EXPECT_TRUE(info.m_bAnswerYes);
    EXPECT_TRUE(info.m_bQuiet);
    EXPECT_FALSE(info.m_bShowDialog);
    EXPECT_EQ(info.m_choices.m_action, TaskAction::Join);
    EXPECT_EQ(info.m_choices.m_strDestFolder, "/d");
    EXPECT_EQ(info.m_choices.m_strJoinedName, "n.bin");
    // Operands keep the order in which they were typed, and m_strFileName repeats the first of
    // them.
    EXPECT_EQ(info.m_choices.m_fileNames, (std::vector<std::string>{"a.001", "b.002", "c"}));
    EXPECT_EQ(info.m_choices.m_strFileName, "a.001");

    // Nothing of it by default.
    info = Parse({"f"});
    // One check on the joined flags is enough, since any single one that is true makes the whole
    // expression true.
    EXPECT_FALSE(info.m_choices.m_bCreateBatch || info.m_choices.m_bCreateChecksums ||
                 info.m_choices.m_bCreateScript || info.m_choices.m_bDeleteOriginals ||
                 info.m_bAnswerYes || info.m_bQuiet || info.m_choices.m_bByPartCount);
    EXPECT_EQ(info.m_choices.m_strDestFolder, "");
    EXPECT_EQ(info.m_choices.m_strJoinedName, "");

    // A value of its own is taken even when it looks like an option.
    info = Parse({"-j", "--name", "--batch", "--dest", "-c", "f"});
    EXPECT_EQ(info.m_choices.m_strJoinedName, "--batch");
    EXPECT_EQ(info.m_choices.m_strDestFolder, "-c");
    EXPECT_FALSE(info.m_choices.m_bCreateBatch);
    // The -c was used up as the value of --dest, so it must not act as a switch as well; the
    // dialog therefore stays on.
    EXPECT_TRUE(info.m_bShowDialog);
    EXPECT_EQ(info.m_choices.m_fileNames, std::vector<std::string>{"f"});
    // The value holds everything after the first '='.
    info = Parse({"-j", "--name=a=b"});
    EXPECT_EQ(info.m_choices.m_strJoinedName, "a=b");

    // After "--" every argument is a file, whatever it looks like.
    info = Parse({"--", "--batch", "-c", "/j", "--"});
    // Only the first -- ends the options. The second is an operand like the rest and has to appear
    // in the list.
    EXPECT_EQ(info.m_choices.m_fileNames, (std::vector<std::string>{"--batch", "-c", "/j", "--"}));
    EXPECT_EQ(info.m_choices.m_strFileName, "--batch");
    EXPECT_FALSE(info.m_choices.m_bCreateBatch);
    EXPECT_TRUE(info.m_bShowDialog);
    // The /j after -- must not be taken for the join switch, so the default action remains.
    EXPECT_EQ(info.m_choices.m_action, TaskAction::Divide);
}

TEST(CmdLineInfoTest, HelpListsEveryOption) {
    const std::string strHelp = HelpText();
    // Walks the program's own option table, so an option added there without a matching help entry
    // fails here with no change to the test.
    for (const CCmdLineOption& option : CmdLineOptions()) {
        // An option may lack a long name or a letter; each form is looked for only where the table
        // has one.
        if (option.m_pszLong) {
            std::string strForm = std::string("--") + option.m_pszLong;
            if (option.m_pszValue)
                strForm += std::string("=") + option.m_pszValue;
            // The space in front makes the form start a word in the help, so it cannot be found in
            // the middle of a longer one.
            EXPECT_NE(strHelp.find(" " + strForm), std::string::npos) << strForm;
        }
        if (option.m_cLetter) {
            EXPECT_NE(strHelp.find(std::string("  -") + option.m_cLetter), std::string::npos)
                << option.m_cLetter;
        }
        // Only the first 20 characters are compared because long descriptions are wrapped: the one
        // for --yes continues on a second line, so its full text need not occur in one piece. A
        // shorter description is compared whole.
        EXPECT_NE(strHelp.find(LoadText(option.m_nHelp).substr(0, 20)), std::string::npos)
            << option.m_nHelp;
    }
    // The leading line break pins these entries to the start of a line, and the runs of spaces pin
    // the layout: forms take 24 characters, then the description starts. A change to that width
    // breaks this group of checks together.
    EXPECT_NE(strHelp.find("\n  -c, /c                run the task at once"), std::string::npos);
    EXPECT_NE(strHelp.find("\n  -sBYTES, /sBYTES      part size in bytes"), std::string::npos);
    EXPECT_NE(strHelp.find("\n  -h, --help, /?        show this help"), std::string::npos);
    EXPECT_NE(strHelp.find("\n      --bytes=SIZE      part size: digits"), std::string::npos);
    EXPECT_NE(strHelp.find("\n      --                end of the options"), std::string::npos);
    // --yes also deletes what an earlier divide left beside the parts.
    EXPECT_NE(strHelp.find("\n      --yes             answer Yes to every replace question, and "
                           "delete the\n                        files of an earlier divide"),
              std::string::npos);
    // It fits a terminal of 80 columns.
    std::size_t nStart = 0;
    // Measures each line without its line break; 79 leaves the last of the 80 columns free. The
    // length is in bytes, which equals columns as long as the text is ASCII.
    for (std::size_t nEnd; (nEnd = strHelp.find('\n', nStart)) != std::string::npos;
         nStart = nEnd + 1)
        EXPECT_LE(nEnd - nStart, 79u) << strHelp.substr(nStart, nEnd - nStart);
    // After the loop nStart is just past the last line break. It equals the size only if the text
    // ends with one; otherwise a last line would have gone unmeasured.
    EXPECT_EQ(nStart, strHelp.size());

    // GNU's form: the name and version first, then the copyright, the licence and the warranty.
    EXPECT_EQ(VersionText(),
              "quarvel (File Quarvel) 2.52\n"
              "Copyright (C) 2024 the File Quarvel developers\n"
              "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n");
    // Shows what is wrapped around a bare message: the program name before it, and the pointer to
    // --help on a line of its own after it.
    EXPECT_EQ(UsageErrorText("x"), "quarvel: x\nTry 'quarvel --help' for more information.\n");
}
