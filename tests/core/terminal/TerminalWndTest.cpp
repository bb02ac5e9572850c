// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/TerminalWnd.h"

#include "operations/Error.h"
#include "operations/Progress.h"
#include "support/FaultFileServices.h"
#include "support/TempDir.h"
#include "task/TaskChoices.h"
#include "task/TaskSet.h"
#include "terminal/Interrupt.h"
#include "terminal/TerminalFront.h"
#include "text/Resource.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

CTaskResult ResultOf(ErrorNumber error) {
    CTaskResult result;
    result.m_error = error;
    return result;
}

// A file closed at the end of its scope.
struct CClosingFile {
    explicit CClosingFile(std::FILE* pFile) : m_pFile(pFile) {}
    ~CClosingFile() { std::fclose(m_pFile); }
    CClosingFile(const CClosingFile&) = delete;
    CClosingFile& operator=(const CClosingFile&) = delete;
    std::FILE* m_pFile;
};

// A terminal window writing into a memory file and reading its answers from strInput. The
// window goes before its files: its end may still finish a line.
class CTerminal {
public:
    explicit CTerminal(bool bInteractive, const std::string& strInput = "",
                       TaskAction action = TaskAction::Divide, CTerminalChoices choices = {})
        : m_strInput(strInput), m_out(std::tmpfile()),
          m_in(m_strInput.empty() ? std::fopen("/dev/null", "r")
                                  : fmemopen(m_strInput.data(), m_strInput.size(), "r")),
          m_pOut(m_out.m_pFile), m_pIn(m_in.m_pFile),
          m_wnd(action, m_pOut, m_pIn, WithInteractive(choices, bInteractive)) {
        // A clock that moves only when the test says so.
        m_wnd.SetClock([this] { return m_tNow; });
    }
    CTerminal(const CTerminal&) = delete;
    CTerminal& operator=(const CTerminal&) = delete;

    std::string Output() {
        std::fflush(m_pOut);
        std::string strOut;
        std::rewind(m_pOut);
        for (int c; (c = std::fgetc(m_pOut)) != EOF;)
            strOut += static_cast<char>(c);
        return strOut;
    }
    // The output since the last call.
    std::string NewOutput() {
        const std::string strAll = Output();
        const std::string strNew = strAll.substr(m_nSeen);
        m_nSeen = strAll.size();
        return strNew;
    }
    void Advance(std::chrono::milliseconds ms) { m_tNow += ms; }

    static CTerminalChoices WithInteractive(CTerminalChoices choices, bool bInteractive) {
        choices.m_bInteractive = bInteractive;
        return choices;
    }

    std::string m_strInput;
    CClosingFile m_out;
    CClosingFile m_in;
    std::FILE* m_pOut;
    std::FILE* m_pIn;
    CTerminalWnd::Clock::time_point m_tNow{};
    std::size_t m_nSeen = 0;
    CTerminalWnd m_wnd;
};

} // namespace

TEST(TerminalWndTest, PlainLinesWithoutATerminal) {
    CTerminal t(false, "", TaskAction::Join);
    t.m_wnd.PartBegins(1, 2);
    t.m_wnd.PositionMoved(0);
    t.m_wnd.PartBegins(2, 2);
    t.m_wnd.PositionMoved(500);
    t.m_wnd.StepBegins(IDS_PROGRESS_DELETE_ORIGINALS);
    t.m_wnd.TaskDone(ResultOf(0));
    EXPECT_EQ(t.Output(), "Joining part 1 of 2...\nJoining part 2 of 2...\n"
                          "Deleting original files...\n");
}

// Without a terminal the lines of parts that come quickly go out together a few times a second,
// not one write each; a question, an error and the end write what waits before anything else.
TEST(TerminalWndTest, PlainLinesThatComeQuicklyGoOutTogether) {
    CTerminal t(false, "", TaskAction::Join);
    t.m_wnd.PartBegins(1, 4);
    EXPECT_EQ(t.NewOutput(), "Joining part 1 of 4...\n");
    t.m_wnd.PartBegins(2, 4);
    t.m_wnd.PartBytesDone(10);
    t.m_wnd.PartBegins(3, 4);
    EXPECT_EQ(t.NewOutput(), "");
    t.Advance(CTerminalWnd::REDRAW_INTERVAL);
    // A long part's bytes bring out what waits.
    t.m_wnd.PartBytesDone(20);
    EXPECT_EQ(t.NewOutput(), "Joining part 2 of 4...\nJoining part 3 of 4...\n");
    t.m_wnd.PartBegins(4, 4);
    EXPECT_EQ(t.NewOutput(), "");
    EXPECT_EQ(t.m_wnd.Ask(Question::Replace, "Replace it?", "Confirm File Replace"), Answer::No);
    EXPECT_EQ(t.NewOutput().rfind("Joining part 4 of 4...\nConfirm File Replace: ", 0), 0u);
    t.m_wnd.StepBegins(IDS_PROGRESS_DELETE_ORIGINALS);
    t.m_wnd.ShowError("Failed.", "Error", BoxIcon::Error, "");
    EXPECT_EQ(t.NewOutput(), "Deleting original files...\nquarvel: Failed.\n");
    t.m_wnd.TaskDone(ResultOf(1));
}

TEST(TerminalWndTest, OneLineRedrawnOnATerminal) {
    CTerminal t(true);
    t.m_wnd.PartBegins(3, 7);
    t.m_wnd.PositionMoved(500);
    t.Advance(CTerminalWnd::REDRAW_INTERVAL);
    t.m_wnd.PositionMoved(500);
    // A block that does not move the bar draws nothing.
    t.Advance(CTerminalWnd::REDRAW_INTERVAL);
    t.m_wnd.PositionMoved(501);
    t.Advance(CTerminalWnd::REDRAW_INTERVAL);
    t.m_wnd.PositionMoved(1000);
    t.m_wnd.TaskDone(ResultOf(0));
    const std::string strHalf = std::string(15, '#') + std::string(15, '.');
    const std::string strFull(30, '#');
    // The first message draws at once; the part's first position comes within the interval.
    EXPECT_EQ(t.Output(), "\rDividing part 3 of 7... [" + std::string(30, '.') +
                              "] 0%\033[K"
                              "\rDividing part 3 of 7... [" +
                              strHalf +
                              "] 50%\033[K"
                              "\rDividing part 3 of 7... [" +
                              strFull + "] 100%\033[K\n");
}

// However many blocks and parts come, the line is drawn a few times a second; the end and a
// question show the latest state at once.
TEST(TerminalWndTest, RedrawsArePaced) {
    CTerminal t(true, "", TaskAction::Divide);
    t.m_wnd.PartBegins(1, 100);
    EXPECT_EQ(t.NewOutput(), "\rDividing part 1 of 100... [" + std::string(30, '.') + "] 0%\033[K");
    for (int k = 2; k <= 50; ++k) {
        t.m_wnd.PartBegins(static_cast<std::uint64_t>(k), 100);
        t.m_wnd.PositionMoved(k * 10);
    }
    EXPECT_EQ(t.NewOutput(), "");
    t.Advance(CTerminalWnd::REDRAW_INTERVAL);
    t.m_wnd.PositionMoved(510);
    EXPECT_EQ(t.NewOutput(), "\rDividing part 50 of 100... [" + std::string(15, '#') +
                                 std::string(15, '.') + "] 51%\033[K");
    t.m_wnd.PartBegins(51, 100);
    EXPECT_EQ(t.NewOutput(), "");
    t.m_wnd.Ask(Question::Replace, "a.051 already exists.", "Confirm File Replace");
    EXPECT_EQ(t.NewOutput(),
              "\rDividing part 51 of 100... [" + std::string(15, '#') + std::string(15, '.') +
                  "] 51%\033[K\nConfirm File Replace: a.051 already exists. [y/N/a] \n"
                  "\rDividing part 51 of 100... [" +
                  std::string(15, '#') + std::string(15, '.') + "] 51%\033[K");
    t.m_wnd.PositionMoved(520);
    t.m_wnd.TaskDone(ResultOf(IDS_ERR_ABORTED));
    EXPECT_EQ(t.NewOutput(), "\n");
}

// With the sizes known the line tells the bytes, and after a second the rate and the time left.
TEST(TerminalWndTest, BytesRateAndTimeLeft) {
    CTerminal t(true);
    t.m_wnd.SetColumns(120);
    t.m_wnd.SetFileSizes({4000u * 1024 * 1024});
    t.m_wnd.PartBegins(1, 4);
    EXPECT_EQ(t.NewOutput(),
              "\rDividing part 1 of 4... [" + std::string(30, '.') + "] 0%  0 B of 3.9 GiB\033[K");
    t.Advance(std::chrono::seconds(2));
    t.m_wnd.PositionMoved(100);
    EXPECT_EQ(t.NewOutput(), "\rDividing part 1 of 4... [###" + std::string(27, '.') +
                                 "] 10%  400.0 MiB of 3.9 GiB  200.0 MiB/s  0:18 left\033[K");
    // A narrow terminal: the bar shrinks and goes, then the bytes done, then the rate and the
    // time left, and the line is never wider.
    t.m_wnd.SetColumns(90);
    t.Advance(std::chrono::seconds(1));
    t.m_wnd.PositionMoved(150);
    EXPECT_EQ(t.NewOutput(), "\rDividing part 1 of 4... [" + std::string(1, '#') +
                                 std::string(12, '.') +
                                 "] 15%  600.0 MiB of 3.9 GiB  200.0 MiB/s  0:17 left\033[K");
    // The common width of a terminal keeps every figure.
    t.m_wnd.SetColumns(80);
    t.Advance(std::chrono::seconds(1));
    t.m_wnd.PositionMoved(170);
    EXPECT_EQ(t.NewOutput(),
              "\rDividing part 1 of 4... 17%  680.0 MiB of 3.9 GiB  170.0 MiB/s  0:20 left\033[K");
    t.m_wnd.SetColumns(60);
    t.Advance(std::chrono::seconds(1));
    t.m_wnd.PositionMoved(180);
    EXPECT_EQ(t.NewOutput(), "\rDividing part 1 of 4... 18%  144.0 MiB/s  0:23 left\033[K");
    t.m_wnd.SetColumns(50);
    t.Advance(std::chrono::seconds(1));
    t.m_wnd.PositionMoved(200);
    EXPECT_EQ(t.NewOutput(), "\rDividing part 1 of 4... [" + std::string(3, '#') +
                                 std::string(16, '.') + "] 20%\033[K");
    t.m_wnd.SetColumns(20);
    t.Advance(std::chrono::seconds(1));
    t.m_wnd.PositionMoved(250);
    EXPECT_EQ(t.NewOutput(), "\rDividing part 1 of \033[K");
}

// A stream has no length: the line tells the part without a count, the bytes so far over all
// parts and after a second the rate, with no bar and no time left.
TEST(TerminalWndTest, AStreamTellsItsBytesAndRate) {
    CTerminal t(true);
    t.m_wnd.SetColumns(80);
    t.m_wnd.SetStream();
    t.m_wnd.PartBegins(1, 0);
    EXPECT_EQ(t.NewOutput(), "\rDividing part 1...  0 B\033[K");
    t.Advance(std::chrono::seconds(2));
    t.m_wnd.PartBytesDone(3u << 20);
    EXPECT_EQ(t.NewOutput(), "\rDividing part 1...  3.0 MiB  1.5 MiB/s\033[K");
    t.m_wnd.PartBegins(2, 0);
    t.Advance(std::chrono::seconds(1));
    t.m_wnd.PartBytesDone(3u << 20);
    EXPECT_EQ(t.NewOutput(), "\rDividing part 2...  6.0 MiB  2.0 MiB/s\033[K");
    t.m_wnd.TaskDone(CTaskResult{});
    EXPECT_EQ(t.NewOutput(), "\n");
}

// A join reports its position before each part: the bytes done are the parts before it, and
// the line's share is that of the bytes.
TEST(TerminalWndTest, JoinCountsTheFinishedParts) {
    CTerminal t(true, "", TaskAction::Join);
    t.m_wnd.SetColumns(120);
    t.m_wnd.SetFileSizes({1000, 3000, 500});
    t.m_wnd.PartBegins(1, 3);
    t.m_wnd.PositionMoved(0);
    EXPECT_EQ(t.NewOutput(),
              "\rJoining part 1 of 3... [" + std::string(30, '.') + "] 0%  0 B of 4.4 KiB\033[K");
    t.Advance(std::chrono::seconds(1));
    t.m_wnd.PartBegins(2, 3);
    t.m_wnd.PositionMoved(333);
    EXPECT_EQ(t.NewOutput(), "\rJoining part 2 of 3... [######" + std::string(24, '.') +
                                 "] 22%  1000 B of 4.4 KiB  1000 B/s  0:04 left\033[K");
    t.Advance(std::chrono::seconds(1));
    t.m_wnd.PartBegins(3, 3);
    t.m_wnd.PositionMoved(666);
    EXPECT_EQ(t.NewOutput(), "\rJoining part 3 of 3... [" + std::string(26, '#') + "...." +
                                 "] 88%  3.9 KiB of 4.4 KiB  2.0 KiB/s  0:00 left\033[K");
    t.Advance(std::chrono::seconds(1));
    t.m_wnd.TaskDone(ResultOf(0));
    EXPECT_EQ(t.NewOutput(), "\rJoining part 3 of 3... [" + std::string(30, '#') +
                                 "] 100%  4.4 KiB of 4.4 KiB  1.5 KiB/s  0:00 left\033[K\n");
}

// Within a file the join tells its bytes: the line moves with them, not only between files.
TEST(TerminalWndTest, JoinMovesWithinAFile) {
    CTerminal t(true, "", TaskAction::Join);
    t.m_wnd.SetColumns(120);
    t.m_wnd.SetFileSizes({4000, 4000});
    t.m_wnd.PartBegins(1, 2);
    t.m_wnd.PositionMoved(0);
    t.NewOutput();
    t.Advance(std::chrono::seconds(1));
    t.m_wnd.PartBytesDone(2000);
    EXPECT_EQ(t.NewOutput(), "\rJoining part 1 of 2... [#######" + std::string(23, '.') +
                                 "] 25%  2.0 KiB of 7.8 KiB  2.0 KiB/s  0:03 left\033[K");
    // The next file starts from its own first byte.
    t.Advance(std::chrono::seconds(1));
    t.m_wnd.PartBegins(2, 2);
    EXPECT_EQ(t.NewOutput(), "\rJoining part 2 of 2... [" + std::string(15, '#') +
                                 std::string(15, '.') +
                                 "] 50%  3.9 KiB of 7.8 KiB  2.0 KiB/s  0:02 left\033[K");
}

// An error clears the line first and the line is not drawn again: its figures are no longer
// true.
TEST(TerminalWndTest, AnErrorClearsTheLineForGood) {
    CTerminal t(true);
    t.m_wnd.PartBegins(1, 2);
    t.m_wnd.PositionMoved(500);
    t.NewOutput();
    t.m_wnd.ShowError("An error occurred during the operation.", "Error", BoxIcon::Error,
                      "/x/a.001: No space left on device");
    t.Advance(std::chrono::seconds(1));
    t.m_wnd.PositionMoved(600);
    t.m_wnd.TaskDone(ResultOf(IDS_ERR_OPERATION));
    EXPECT_EQ(t.NewOutput(), "\r\033[Kquarvel: An error occurred during the operation.\n"
                             "  /x/a.001: No space left on device\n");
}

// a (or all) answers Yes to this question and every later one of its kind in the run, also in
// the next file's window; a question of another kind, and a full disk, still ask.
TEST(TerminalWndTest, YesToAll) {
    std::set<Question> yesToAll;
    CTerminalChoices choices;
    choices.m_pYesToAll = &yesToAll;
    CTerminal t(false, "a\n", TaskAction::Divide, choices);
    EXPECT_EQ(t.m_wnd.Ask(Question::Replace, "a.001 already exists.", "Confirm File Replace"),
              Answer::Yes);
    EXPECT_EQ(t.m_wnd.Ask(Question::Replace, "a.002 already exists.", "Confirm File Replace"),
              Answer::Yes);
    EXPECT_EQ(
        t.m_wnd.Ask(Question::Leftovers, "Do you want to delete them?", "Confirm File Delete"),
        Answer::No);
    EXPECT_EQ(t.m_wnd.Ask(Question::DiskFull,
                          "There is not enough free space on the destination disk.",
                          "Disk is Full"),
              Answer::Cancel);
    EXPECT_EQ(t.Output(), "Confirm File Replace: a.001 already exists. [y/N/a] \n"
                          "Confirm File Replace: a.002 already exists. [y/N] y\n"
                          "Confirm File Delete: Do you want to delete them? [y/N/a] \n"
                          "Disk is Full: There is not enough free space on the destination "
                          "disk. [r/C] \n");
    EXPECT_EQ(yesToAll, std::set<Question>{Question::Replace});
    CTerminal next(false, "", TaskAction::Divide, choices);
    EXPECT_EQ(next.m_wnd.Ask(Question::Replace, "b.001 already exists.", "Confirm File Replace"),
              Answer::Yes);
    // Without a shared answer, each window keeps its own.
    CTerminal own(false, "all\n");
    EXPECT_EQ(own.m_wnd.Ask(Question::Replace, "a.001 already exists.", "Confirm File Replace"),
              Answer::Yes);
    EXPECT_EQ(own.m_wnd.Ask(Question::Replace, "a.002 already exists.", "Confirm File Replace"),
              Answer::Yes);
}

TEST(TerminalWndTest, Figures) {
    EXPECT_EQ(CTerminalWnd::FormatBytes(0), "0 B");
    EXPECT_EQ(CTerminalWnd::FormatBytes(1023), "1023 B");
    EXPECT_EQ(CTerminalWnd::FormatBytes(1024), "1.0 KiB");
    EXPECT_EQ(CTerminalWnd::FormatBytes(1457664), "1.4 MiB");
    EXPECT_EQ(CTerminalWnd::FormatBytes(1024 * 1024 - 1), "1.0 MiB");
    EXPECT_EQ(CTerminalWnd::FormatBytes(4294967295u), "4.0 GiB");
    EXPECT_EQ(CTerminalWnd::FormatBytes(UINT64_MAX), "16.0 EiB");
    EXPECT_EQ(CTerminalWnd::FormatDuration(0), "0:00");
    EXPECT_EQ(CTerminalWnd::FormatDuration(65), "1:05");
    EXPECT_EQ(CTerminalWnd::FormatDuration(3599), "59:59");
    EXPECT_EQ(CTerminalWnd::FormatDuration(3723), "1:02:03");
}

TEST(TerminalWndTest, QuietAndYes) {
    CTerminalChoices quiet;
    quiet.m_bQuiet = true;
    for (const bool bInteractive : {false, true}) {
        CTerminal t(bInteractive, "y\n", TaskAction::Divide, quiet);
        t.m_wnd.PartBegins(1, 2);
        t.m_wnd.PositionMoved(500);
        t.m_wnd.StepBegins(IDS_PROGRESS_DELETE_ORIGINAL);
        EXPECT_EQ(t.Output(), "");
        // Questions and errors still appear.
        EXPECT_EQ(t.m_wnd.Ask(Question::Replace, "a.001 already exists.", "Confirm File Replace"),
                  Answer::Yes);
        t.m_wnd.ShowError("An error occurred during the operation.", "Error", BoxIcon::Error, "");
        t.m_wnd.TaskDone(ResultOf(0));
        EXPECT_EQ(t.Output(), "Confirm File Replace: a.001 already exists. [y/N/a] \n"
                              "quarvel: An error occurred during the operation.\n");
    }

    CTerminalChoices yes;
    yes.m_bAnswerYes = true;
    CTerminal t(false, "", TaskAction::Divide, yes);
    EXPECT_EQ(t.m_wnd.Ask(Question::Replace, "a.001 already exists.", "Confirm File Replace"),
              Answer::Yes);
    // A full disk still asks; without input that is Cancel.
    EXPECT_EQ(t.m_wnd.Ask(Question::DiskFull,
                          "There is not enough free space on the destination disk.",
                          "Disk is Full"),
              Answer::Cancel);
    EXPECT_EQ(t.Output(), "Confirm File Replace: a.001 already exists. [y/N] y\n"
                          "Disk is Full: There is not enough free space on the destination "
                          "disk. [r/C] \n");
    // Quiet and yes together: nothing to tell.
    yes.m_bQuiet = true;
    CTerminal both(false, "", TaskAction::Divide, yes);
    EXPECT_EQ(both.m_wnd.Ask(Question::Replace, "a.001 already exists.", "Confirm File Replace"),
              Answer::Yes);
    EXPECT_EQ(both.Output(), "");
}

// Ctrl-C: the operation's next abort check ends it as aborted while posting goes on without
// throwing; a question is answered No without waiting for input; the end still gets through.
TEST(TerminalWndTest, InterruptStopsAtTheNextStep) {
    CInterrupt interrupt;
    CTerminalChoices choices;
    choices.m_pInterrupt = &interrupt;
    CTerminal t(false, "y\n", TaskAction::Divide, choices);
    t.m_wnd.PartBegins(1, 2);
    ASSERT_FALSE(interrupt.IsSet());
    std::raise(SIGINT);
    ASSERT_TRUE(interrupt.IsSet());
    EXPECT_NO_THROW(t.m_wnd.PositionMoved(10));
    try {
        t.m_wnd.CheckAbort();
        ADD_FAILURE() << "no abort";
    } catch (const CError& error) {
        EXPECT_EQ(error.GetError(), IDS_ERR_ABORTED);
    }
    EXPECT_EQ(t.m_wnd.Ask(Question::Replace, "a.001 already exists.", "Confirm File Replace"),
              Answer::No);
    // Ctrl-C is the user's answer: the run is aborted, not left unanswered.
    EXPECT_TRUE(t.m_wnd.WasAnswered());
    t.m_wnd.TaskDone(ResultOf(IDS_ERR_ABORTED));
    EXPECT_EQ(t.Output(), "Dividing part 1 of 2...\nConfirm File Replace: a.001 already "
                          "exists. [y/N/a] \n");
}

// The handler leaves errno as the interrupted code had it, also when its wake-up write fails
// on a full pipe.
TEST(TerminalWndTest, InterruptKeepsErrno) {
    CInterrupt interrupt;
    ASSERT_GE(interrupt.GetWakeFd(), 0);
    // A second write end of the wake-up pipe, to fill it.
    const std::string strPipe = "/proc/self/fd/" + std::to_string(interrupt.GetWakeFd());
    const int fdFill = ::open(strPipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fdFill, 0);
    const char block[4096] = {};
    while (::write(fdFill, block, sizeof block) > 0) {
    }
    while (::write(fdFill, block, 1) > 0) {
    }
    ASSERT_EQ(errno, EAGAIN);
    errno = EDOM;
    std::raise(SIGINT);
    EXPECT_EQ(errno, EDOM);
    EXPECT_TRUE(interrupt.IsSet());
    ::close(fdFill);
}

// Each answer, and whether there was one: only the end of the input before anything came is
// none.
TEST(TerminalWndTest, Answers) {
    const struct {
        std::string strInput;
        Question question;
        Answer answer;
        bool bAnswered;
    } cases[] = {
        {"y\n", Question::Replace, Answer::Yes, true},
        {"YES\n", Question::Replace, Answer::Yes, true},
        {" yes \n", Question::Replace, Answer::Yes, true},
        {"y es\n", Question::Replace, Answer::No, true},
        {"n\n", Question::Replace, Answer::No, true},
        {"yep\n", Question::Replace, Answer::No, true},
        {"\n", Question::Replace, Answer::No, true},
        {"n", Question::Replace, Answer::No, true},
        {"", Question::Replace, Answer::No, false},
        {"r\n", Question::DiskFull, Answer::Retry, true},
        {"Retry", Question::DiskFull, Answer::Retry, true},
        {"y\n", Question::DiskFull, Answer::Cancel, true},
        {"", Question::DiskFull, Answer::Cancel, false},
    };
    for (const auto& c : cases) {
        CTerminal t(false, c.strInput);
        EXPECT_EQ(t.m_wnd.Ask(c.question, "text", "Caption"), c.answer) << c.strInput;
        EXPECT_EQ(t.m_wnd.WasAnswered(), c.bAnswered) << c.strInput;
    }
}

TEST(TerminalWndTest, BoxTexts) {
    CTerminal t(false, "y\n");
    t.m_wnd.Ask(Question::Replace, "/x/a.001 already exists.\nDo you want to replace it?",
                "Confirm File Replace");
    t.m_wnd.Ask(Question::DiskFull, "There is not enough free space on the destination disk.",
                "Disk is Full");
    t.m_wnd.ShowError("An error occurred during the operation.", "Error", BoxIcon::Error, "");
    EXPECT_EQ(t.Output(), "Confirm File Replace: /x/a.001 already exists.\nDo you want to replace "
                          "it? [y/N/a] \nDisk is Full: There is not enough free space on the "
                          "destination disk. [r/C] \nquarvel: An error occurred during the "
                          "operation.\n");
}

// Nothing of a name reaches the terminal as a control: C0 and C1 controls are escaped as ls -b
// writes them, everything else (UTF-8, other bytes) stays.
TEST(TerminalWndTest, ControlCharactersAreEscaped) {
    const struct {
        std::string strText;
        bool bKeepLineEnds;
        std::string strShown;
    } cases[] = {
        {"film.avi", false, "film.avi"},
        {"caf\xc3\xa9 \xe2\x82\xac.bin", false, "caf\xc3\xa9 \xe2\x82\xac.bin"},
        {"caf\xe9 \xff.bin", false, "caf\xe9 \xff.bin"},
        {"a\033]0;title\007b", false, "a\\033]0;title\\ab"},
        {"a\033[2Jb", false, "a\\033[2Jb"},
        {"tab\there\r\b\x7f", false, "tab\\there\\r\\b\\177"},
        {"line\nend", false, "line\\nend"},
        {"line\nend", true, "line\nend"},
        // CSI as U+009B in UTF-8, and as the lone byte an 8-bit terminal reads.
        {"a\xc2\x9b"
         "2Jb",
         false, "a\\302\\2332Jb"},
        {"a\x9b"
         "2Jb",
         false, "a\\2332Jb"},
        {"a\xc2\xa0"
         "b",
         false,
         "a\xc2\xa0"
         "b"},
        {std::string("nul\0x", 5), false, "nul\\000x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTerminalWnd::Shown(c.strText, c.bKeepLineEnds), c.strShown) << c.strText;

    CTerminal t(false);
    t.m_wnd.Ask(Question::Replace, "/x/\033[2J.001 already exists.\nDo you want to replace it?",
                "Confirm File Replace");
    t.m_wnd.ShowError("The part /x/\033]0;a\007 is damaged.", "Error", BoxIcon::Error,
                      "/x/\033[2J\n.001: No space left on device");
    EXPECT_EQ(t.Output(), "Confirm File Replace: /x/\\033[2J.001 already exists.\nDo you want to "
                          "replace it? [y/N/a] \nquarvel: The part /x/\\033]0;a\\a is damaged.\n"
                          "  /x/\\033[2J\\n.001: No space left on device\n");
}

// A run shorter than one redraw interval still ends on its last state: the end draws it,
// whatever the clock says.
TEST(TerminalWndTest, ShortRunEndsOnItsLastState) {
    for (const TaskAction action : {TaskAction::Divide, TaskAction::Join}) {
        SCOPED_TRACE(TaskIndex(action));
        CTerminal t(true, "", action);
        t.m_wnd.PartBegins(1, 2);
        t.m_wnd.PositionMoved(0);
        t.NewOutput();
        t.m_wnd.PartBegins(2, 2);
        t.m_wnd.PositionMoved(action == TaskAction::Join ? 500 : 1000);
        EXPECT_EQ(t.NewOutput(), "");
        t.m_wnd.TaskDone(ResultOf(0));
        EXPECT_EQ(t.NewOutput(), std::string("\r") +
                                     (action == TaskAction::Join ? "Joining" : "Dividing") +
                                     " part 2 of 2... [" + std::string(30, '#') + "] 100%\033[K\n");
    }
}

// The Ctrl-C handler, in a child process of its own: the first SIGINT marks the run and wakes
// a waiting question, the second ends the process (the handler serves once); a run started
// with SIGINT ignored keeps ignoring it, also after the run.
TEST(InterruptTest, FirstMarksSecondEndsIgnoredStaysIgnored) {
    const auto inChild = [](bool bIgnored) {
        const pid_t pid = ::fork();
        if (pid != 0)
            return pid;
        if (bIgnored)
            ::signal(SIGINT, SIG_IGN);
        {
            CInterrupt interrupt;
            std::raise(SIGINT);
            if (bIgnored)
                ::_exit(interrupt.IsSet() ? 3 : 0);
            char c = 0;
            if (!interrupt.IsSet() || ::read(interrupt.GetWakeFd(), &c, 1) != 1)
                ::_exit(4);
            std::raise(SIGINT);
        }
        ::_exit(5);
    };
    int nStatus = 0;
    pid_t pid = inChild(false);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(nStatus)) << WEXITSTATUS(nStatus);
    EXPECT_EQ(WTERMSIG(nStatus), SIGINT);

    pid = inChild(true);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0);
}

// Ctrl-C during the deletes of the originals: they finish and the run has succeeded, so the
// program ends normally, unless further files wait that the run did not get to. Ctrl-C before
// the deletes stops the run with the original kept, and the program ends by the signal.
TEST(InterruptTest, CtrlCDuringTheDeletesLetsThemFinish) {
    for (const bool bDuringDeletes : {true, false}) {
        SCOPED_TRACE(bDuringDeletes);
        CTempDir dir;
        const std::string strSource = dir.WriteRandom("a.bin", 2500);
        const std::string strBytes = CTempDir::Read(strSource);
        CTaskSet taskSet{CTaskChoices()};
        CDivideOpt& divide = *taskSet.GetDivideOpt();
        divide.GetFileList()->Add(strSource);
        divide.SetDestFolder(dir.Path());
        divide.SetPartSize(1000);
        divide.m_bDeleteOriginals = true;
        CFaultFileServices files(taskSet);
        CInterrupt interrupt;
        if (bDuringDeletes)
            files.m_onDelete = [](const std::string&) { std::raise(SIGINT); };
        else
            std::raise(SIGINT);
        CTerminalChoices choices;
        choices.m_pInterrupt = &interrupt;
        CClosingFile out(std::tmpfile());
        CClosingFile in(std::fopen("/dev/null", "r"));
        EXPECT_EQ(RunInTerminal(taskSet, choices, out.m_pFile, in.m_pFile), bDuringDeletes ? 0 : 1);
        EXPECT_TRUE(interrupt.IsSet());
        EXPECT_EQ(interrupt.ShouldEnd(false), !bDuringDeletes);
        EXPECT_TRUE(interrupt.ShouldEnd(true));
        EXPECT_EQ(CTempDir::Exists(strSource), !bDuringDeletes);
        if (bDuringDeletes)
            EXPECT_EQ(CTempDir::Read(dir / "a.bin.001") + CTempDir::Read(dir / "a.bin.002") +
                          CTempDir::Read(dir / "a.bin.003"),
                      strBytes);
        else
            EXPECT_EQ(CTempDir::Read(strSource), strBytes);
    }
}

// After the last run has ended a signal changes nothing: it is ignored, also once the run's
// object is gone, until the program ends. A later run of the same process takes the signals
// again, as the first one did. In a child process of its own.
TEST(InterruptTest, AfterTheLastRunSignalsAreIgnored) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        {
            CInterrupt interrupt;
            interrupt.RunEnded();
            std::raise(SIGINT);
            std::raise(SIGINT);
            if (interrupt.IsSet() || interrupt.ShouldEnd(false))
                ::_exit(3);
        }
        std::raise(SIGTERM);
        {
            CInterrupt again;
            std::raise(SIGINT);
            if (!again.IsSet() || !again.ShouldEnd(false))
                ::_exit(4);
        }
        ::_exit(0);
    }
    int nStatus = 0;
    ASSERT_EQ(::waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatus)) << nStatus;
    EXPECT_EQ(WEXITSTATUS(nStatus), 0);
}
