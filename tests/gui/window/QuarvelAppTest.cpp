// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppGuiTestSupport.h"

#include "pages/DivideAdvancedPage.h"
#include "pages/DivideGeneralPage.h"
#include "pages/JoinAdvancedPage.h"
#include "pages/JoinGeneralPage.h"
#include "res/Pictures.h"
#include "support/ProgramChild.h"
#include "support/RunProgram.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"
#include "task/TaskSet.h"
#include "terminal/StartUp.h"
#include "text/Resource.h"
#include "text/StringTable.h"
#include "widgets/TaskStaticCtrl.h"
#include "window/DesktopNotifier.h"
#include "window/ProgressDlg.h"
#include "window/QuarvelApp.h"
#include "window/QuarvelDlg.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifndef QUARVEL_BINARY
#error "QUARVEL_BINARY names the program under test"
#endif
#ifndef QUARVEL_SLOW_COPY
#error "QUARVEL_SLOW_COPY names the library that holds a copy at its second part"
#endif

namespace {

// Runs the program's start-up on the command line "quarvel ARGS..." in this process.
int RunApp(const std::vector<std::string>& args) {
    std::vector<std::string> strings{"quarvel"};
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& str : strings)
        argv.push_back(str.data());
    argv.push_back(nullptr);
    return RunQuarvel(static_cast<int>(strings.size()), argv.data(), &CQuarvelApp::RunWindow);
}

// The visible main dialog, if any.
CQuarvelDlg* FindMainDlg() {
    for (QWidget* pWnd : QApplication::topLevelWidgets())
        if (auto* pDlg = qobject_cast<CQuarvelDlg*>(pWnd); pDlg && pDlg->isVisible())
            return pDlg;
    return nullptr;
}

} // namespace

TEST(QuarvelAppTest, WithoutSlashCTheMainDialogShowsTheCommandLinesTask) {
    CTempDir dir;
    for (const char* pszName : {"film.avi.001", "film.avi.002", "film.avi.003", "one.bin"})
        dir.Write(pszName, pszName);
    const struct {
        std::vector<std::string> m_args;
        std::string m_strCaption;
        std::string m_strFile;
        std::vector<std::string> m_parts;
        std::uint32_t m_nPartSize;
    } cases[] = {
        {{}, " Divide", "", {}, 1457664},
        {{dir / "one.bin"}, " Divide", dir / "one.bin", {}, 1457664},
        {{"/s2048", dir / "one.bin"}, " Divide", dir / "one.bin", {}, 2048},
        {{"/j", dir / "film.avi.003"},
         " Join",
         "",
         {dir / "film.avi.001", dir / "film.avi.002", dir / "film.avi.003"},
         1457664},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_strCaption + " " + c.m_strFile);
        bool bSeen = false;
        QTimer::singleShot(0, [&] {
            CQuarvelDlg* pDlg = FindMainDlg();
            ASSERT_NE(pDlg, nullptr);
            bSeen = true;
            EXPECT_EQ(pDlg->GetTaskCaption()->text().toStdString(), c.m_strCaption);
            auto* pFile = PageItem<QLineEdit>(pDlg->GetTab(TaskAction::Divide), 0,
                                              CDivideGeneralPage::IDC_FILE);
            EXPECT_EQ(pFile->text().toStdString(), c.m_strFile);
            EXPECT_EQ(pDlg->GetJoinGeneralPage()->GetParts(), c.m_parts);
            QTest::mouseClick(pDlg->GetButton(IDCANCEL), Qt::LeftButton);
        });
        EXPECT_EQ(RunApp(c.m_args), 0);
        EXPECT_TRUE(bSeen);
        EXPECT_EQ(FindMainDlg(), nullptr);
    }
}

// The arguments of an Exec line of a launcher entry in data/ (the first, or the one after
// [strGroup]), with %F made into the files given, as a file manager runs it.
std::vector<std::string> ExecArgs(const std::string& strEntry, const std::string& strGroup,
                                  const std::vector<std::string>& files) {
    std::ifstream in(std::string(QUARVEL_DATA_DIR) + "/" + strEntry);
    std::string strLine;
    bool bInGroup = strGroup.empty();
    while (std::getline(in, strLine)) {
        if (strLine == "[" + strGroup + "]")
            bInGroup = true;
        if (bInGroup && strLine.rfind("Exec=", 0) == 0)
            break;
    }
    std::vector<std::string> args;
    std::istringstream words(strLine.substr(5));
    for (std::string strWord; words >> strWord;) {
        if (strWord == "%F")
            args.insert(args.end(), files.begin(), files.end());
        else
            args.push_back(strWord);
    }
    // The program's name.
    if (!args.empty())
        args.erase(args.begin());
    return args;
}

// What the launcher entries run opens one window on their task: a double click on a first part
// the Join with its whole set listed, several parts the Join of those given, and the main entry
// the Divide of the first file given, however many the file manager passes.
TEST(QuarvelAppTest, TheLauncherEntriesOpenOneWindowOnTheirTask) {
    CTempDir dir;
    for (const char* pszName : {"film.avi.001", "film.avi.002", "film.avi.003", "a.bin", "b.bin"})
        dir.Write(pszName, pszName);
    const std::vector<std::string> set = {dir / "film.avi.001", dir / "film.avi.002",
                                          dir / "film.avi.003"};
    const struct {
        const char* m_pszEntry;
        std::vector<std::string> m_files;
        std::string m_strCaption;
        std::string m_strFile;
        std::vector<std::string> m_parts;
    } cases[] = {
        {"quarvel-join.desktop", {dir / "film.avi.001"}, " Join", "", set},
        {"quarvel-join.desktop",
         {dir / "film.avi.002", dir / "film.avi.001"},
         " Join",
         "",
         {dir / "film.avi.002", dir / "film.avi.001"}},
        {"quarvel.desktop", {dir / "a.bin"}, " Divide", dir / "a.bin", {}},
        {"quarvel.desktop", {dir / "a.bin", dir / "b.bin"}, " Divide", dir / "a.bin", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.m_pszEntry) + " " + c.m_files.front());
        const std::vector<std::string> args = ExecArgs(c.m_pszEntry, "", c.m_files);
        int nWindows = 0;
        QTimer::singleShot(0, [&] {
            for (QWidget* pWnd : QApplication::topLevelWidgets())
                if (qobject_cast<CQuarvelDlg*>(pWnd) && pWnd->isVisible())
                    ++nWindows;
            CQuarvelDlg* pDlg = FindMainDlg();
            ASSERT_NE(pDlg, nullptr);
            EXPECT_EQ(pDlg->GetTaskCaption()->text().toStdString(), c.m_strCaption);
            auto* pFile = PageItem<QLineEdit>(pDlg->GetTab(TaskAction::Divide), 0,
                                              CDivideGeneralPage::IDC_FILE);
            EXPECT_EQ(pFile->text().toStdString(), c.m_strFile);
            EXPECT_EQ(pDlg->GetJoinGeneralPage()->GetParts(), c.m_parts);
            QTest::mouseClick(pDlg->GetButton(IDCANCEL), Qt::LeftButton);
        });
        EXPECT_EQ(RunApp(args), 0);
        EXPECT_EQ(nWindows, 1);
    }
}

// The long options make their choices in the window's pages.
TEST(QuarvelAppTest, TheOptionsMakeTheirChoicesInTheWindow) {
    CTempDir dir;
    const std::string strFile = dir.Write("one.bin", "one");
    const std::string strOther = dir.Write("two.bin", "two");
    const std::string strOut = dir.MakeFolder("out");

    bool bSeen = false;
    QTimer::singleShot(0, [&] {
        CQuarvelDlg* pDlg = FindMainDlg();
        ASSERT_NE(pDlg, nullptr);
        bSeen = true;
        const CTabPagesCtrl* pTab = pDlg->GetTab(TaskAction::Divide);
        EXPECT_EQ(PageItem<QLineEdit>(pTab, 0, CDivideGeneralPage::IDC_FILE)->text().toStdString(),
                  strFile);
        EXPECT_TRUE(PageItem<QRadioButton>(pTab, 0, CDivideGeneralPage::IDC_BY_COUNT)->isChecked());
        EXPECT_EQ(
            PageItem<QLineEdit>(pTab, 0, CDivideGeneralPage::IDC_PARTS_COUNT)->text().toStdString(),
            "7");
        EXPECT_TRUE(
            PageItem<QRadioButton>(pTab, 0, CDivideGeneralPage::IDC_CUSTOM_FOLDER)->isChecked());
        EXPECT_EQ(
            PageItem<QLineEdit>(pTab, 0, CDivideGeneralPage::IDC_DEST_FOLDER)->text().toStdString(),
            strOut);
        EXPECT_TRUE(
            PageItem<QCheckBox>(pTab, 1, CDivideAdvancedPage::IDC_CREATE_BATCH)->isChecked());
        EXPECT_TRUE(PageItem<QRadioButton>(pTab, 1, CDivideAdvancedPage::IDC_DELETE)->isChecked());
        QTest::mouseClick(pDlg->GetButton(IDCANCEL), Qt::LeftButton);
    });
    EXPECT_EQ(RunApp({"--batch", "--parts=7", "--delete", "--dest", strOut, strFile}), 0);
    EXPECT_TRUE(bSeen);

    bSeen = false;
    QTimer::singleShot(0, [&] {
        CQuarvelDlg* pDlg = FindMainDlg();
        ASSERT_NE(pDlg, nullptr);
        bSeen = true;
        const CTabPagesCtrl* pTab = pDlg->GetTab(TaskAction::Join);
        EXPECT_EQ(pDlg->GetJoinGeneralPage()->GetParts(),
                  (std::vector<std::string>{strOther, strFile}));
        EXPECT_EQ(
            PageItem<QLineEdit>(pTab, 0, CJoinGeneralPage::IDC_JOINED_NAME)->text().toStdString(),
            "both.bin");
        EXPECT_TRUE(
            PageItem<QRadioButton>(pTab, 0, CJoinGeneralPage::IDC_CUSTOM_FOLDER)->isChecked());
        EXPECT_EQ(
            PageItem<QLineEdit>(pTab, 0, CJoinGeneralPage::IDC_DEST_FOLDER)->text().toStdString(),
            strOut);
        EXPECT_TRUE(PageItem<QRadioButton>(pTab, 1, CJoinAdvancedPage::IDC_DELETE)->isChecked());
        // The name given stays when the list changes.
        DropFiles(pDlg, {strFile});
        EXPECT_EQ(pDlg->GetJoinGeneralPage()->GetParts().size(), 3u);
        EXPECT_EQ(
            PageItem<QLineEdit>(pTab, 0, CJoinGeneralPage::IDC_JOINED_NAME)->text().toStdString(),
            "both.bin");
        QTest::mouseClick(pDlg->GetButton(IDCANCEL), Qt::LeftButton);
    });
    EXPECT_EQ(RunApp({"-j", "--name=both.bin", "--delete", "--dest=" + strOut, strOther, strFile}),
              0);
    EXPECT_TRUE(bSeen);
}

TEST(QuarvelAppTest, SlashCInAWindowRunsTheTaskInTheProgressWindowAlone) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("film.avi", 2500000);
    const std::string strBytes = CTempDir::Read(strSource);
    CScriptedMessageBoxes boxes;
    CTaskSet divide(ParseArgs({"/c", "/s1000000", strSource}));
    bool bProgressShown = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* pWnd : QApplication::topLevelWidgets())
            bProgressShown |= qobject_cast<CProgressDlg*>(pWnd) && pWnd->isVisible();
        EXPECT_EQ(FindMainDlg(), nullptr);
    });
    EXPECT_EQ(CQuarvelApp::RunProgressWindow(divide), 0);
    EXPECT_TRUE(bProgressShown);
    EXPECT_TRUE(boxes.m_boxes.empty());
    EXPECT_EQ(
        CTempDir::List(dir.Path()),
        (std::vector<std::string>{"film.avi", "film.avi.001", "film.avi.002", "film.avi.003"}));

    // The join back, under the name derived from the first part, into its folder.
    std::remove(strSource.c_str());
    CTaskSet join(ParseArgs({"/c", "/j", dir / "film.avi.003"}));
    EXPECT_EQ(CQuarvelApp::RunProgressWindow(join), 0);
    EXPECT_EQ(CTempDir::Read(strSource), strBytes);
}

TEST(QuarvelAppTest, SlashCInAWindowAsksOverTheProgressWindowAndFailsWithStatus1) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("a.bin", 10);
    dir.Write("a.bin.001", "old");
    CScriptedMessageBoxes boxes({Answer::No});
    // The owner is looked at while its box is up: the progress window goes with the task.
    std::vector<bool> overProgress;
    boxes.m_fnOnShow = [&](const CScriptedMessageBoxes::CBox& box) {
        overProgress.push_back(qobject_cast<CProgressDlg*>(box.m_pOwner) != nullptr &&
                               box.m_pOwner->isVisible());
    };
    CTaskSet taskSet(ParseArgs({"/c", strSource}));
    EXPECT_EQ(CQuarvelApp::RunProgressWindow(taskSet), 1);
    // No ends the run as the user chose: no error box follows the question.
    ASSERT_EQ(boxes.m_boxes.size(), 1u);
    EXPECT_EQ(boxes.m_boxes[0].m_style, (CBoxStyle{BoxButtons::YesAllNo, BoxIcon::Warning}));
    EXPECT_EQ(overProgress, (std::vector<bool>{true}));
    EXPECT_EQ(CTempDir::Read(dir / "a.bin.001"), "old");
}

// Several files to divide with /c on a desktop: one progress window after the other, a failing
// one shown in its box, and the status tells of it.
TEST(QuarvelAppTest, SlashCInAWindowDividesEachFileInTurn) {
    CTempDir dir;
    const std::string strA = dir.WriteRandom("a.bin", 2500);
    const std::string strB = dir.WriteRandom("b.bin", 1500);
    CScriptedMessageBoxes boxes;
    CTaskSet a(ParseArgs({"/c", "/s1000", strA}));
    CTaskSet missing(ParseArgs({"/c", "/s1000", dir / "missing.bin"}));
    CTaskSet b(ParseArgs({"/c", "/s1000", strB}));
    CTaskSet* const taskSets[] = {&a, &missing, &b};
    EXPECT_EQ(CQuarvelApp::RunWindow(0, nullptr, taskSets, false), 1);
    ASSERT_EQ(boxes.m_boxes.size(), 1u);
    EXPECT_EQ(boxes.m_boxes[0].m_strText, LoadText(IDS_ERR_NO_FILES));
    EXPECT_EQ(CTempDir::List(dir.Path()),
              (std::vector<std::string>{"a.bin", "a.bin.001", "a.bin.002", "a.bin.003", "b.bin",
                                        "b.bin.001", "b.bin.002"}));
}

namespace {

// An interrupt that came before the run: no wake-up to watch, only the mark.
class CCameInterrupt : public IRunInterrupt {
public:
    bool IsSet() const override { return true; }
    int GetWakeFd() const override { return -1; }
    void LetFinish() override {}
};

// No interrupt; it records when the runner says that the last task has ended.
class CEndWatchingInterrupt : public IRunInterrupt {
public:
    bool IsSet() const override { return false; }
    int GetWakeFd() const override { return -1; }
    void LetFinish() override {}
    void RunEnded() override {
        ++m_nEnded;
        if (m_fnAtEnd)
            m_fnAtEnd();
    }
    int m_nEnded = 0;
    std::function<void()> m_fnAtEnd;
};

} // namespace

// The runner tells how many files it ran: all of them, or after an interrupt the one it was
// running, whose divide stopped before its first part; the others are not started.
TEST(QuarvelAppTest, SlashCInAWindowTellsHowManyFilesItRan) {
    for (const bool bInterrupted : {false, true}) {
        SCOPED_TRACE(bInterrupted);
        CTempDir dir;
        CScriptedMessageBoxes boxes;
        CTaskSet a(ParseArgs({"/c", "/s1000", dir.WriteRandom("a.bin", 2500)}));
        CTaskSet b(ParseArgs({"/c", "/s1000", dir.WriteRandom("b.bin", 1500)}));
        CTaskSet* const taskSets[] = {&a, &b};
        CCameInterrupt interrupt;
        std::size_t nRun = 99;
        EXPECT_EQ(CQuarvelApp::RunWindow(0, nullptr, taskSets, false,
                                         bInterrupted ? &interrupt : nullptr, &nRun),
                  bInterrupted ? 1 : 0);
        EXPECT_EQ(nRun, bInterrupted ? 1u : 2u);
        const std::vector<std::string> expected =
            bInterrupted ? std::vector<std::string>{"a.bin", "b.bin"}
                         : std::vector<std::string>{"a.bin", "a.bin.001", "a.bin.002", "a.bin.003",
                                                    "b.bin", "b.bin.001", "b.bin.002"};
        EXPECT_EQ(CTempDir::List(dir.Path()), expected);
    }
}

// -c on a desktop: once the last file's task has ended, the runner says so, so that a signal
// from then on no longer changes the program's status; it says so once, after the last task.
TEST(QuarvelAppTest, SlashCInAWindowSaysWhenTheLastTaskEnded) {
    CTempDir dir;
    CScriptedMessageBoxes boxes;
    CTaskSet a(ParseArgs({"/c", "/s1000", dir.WriteRandom("a.bin", 2500)}));
    CTaskSet b(ParseArgs({"/c", "/s1000", dir.WriteRandom("b.bin", 1500)}));
    CTaskSet* const taskSets[] = {&a, &b};
    CEndWatchingInterrupt interrupt;
    std::vector<std::string> atEnd;
    interrupt.m_fnAtEnd = [&] { atEnd = CTempDir::List(dir.Path()); };
    std::size_t nRun = 0;
    EXPECT_EQ(CQuarvelApp::RunWindow(0, nullptr, taskSets, false, &interrupt, &nRun), 0);
    EXPECT_EQ(interrupt.m_nEnded, 1);
    EXPECT_EQ(atEnd, (std::vector<std::string>{"a.bin", "a.bin.001", "a.bin.002", "a.bin.003",
                                               "b.bin", "b.bin.001", "b.bin.002"}));
}

// The progress window and the boxes over it show the program's icon, not the platform's
// generic one: every window without an icon of its own takes the application's.
TEST(QuarvelAppTest, EveryWindowShowsTheProgramsIcon) {
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("a.bin", 10);
    dir.Write("a.bin.001", "old");
    const QImage expected = LoadAppIcon(IDR_MAINFRAME).pixmap(32, 32).toImage();
    auto isProgramIcon = [&](const QIcon& icon) {
        return !icon.isNull() && icon.pixmap(32, 32).toImage() == expected;
    };
    const QIcon iconBefore = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon());
    CScriptedMessageBoxes boxes({Answer::No});
    std::vector<bool> iconed;
    boxes.m_fnOnShow = [&](const CScriptedMessageBoxes::CBox& box) {
        iconed.push_back(box.m_pOwner != nullptr && isProgramIcon(box.m_pOwner->windowIcon()) &&
                         isProgramIcon(QApplication::windowIcon()));
    };
    CTaskSet taskSet(ParseArgs({"/c", strSource}));
    CTaskSet* const taskSets[] = {&taskSet};
    EXPECT_EQ(CQuarvelApp::RunWindow(0, nullptr, taskSets, false), 1);
    EXPECT_EQ(iconed, (std::vector<bool>{true}));
    QApplication::setWindowIcon(iconBefore);
}

TEST(QuarvelAppTest, SlashCInAWindowShowsAValidationErrorInABox) {
    const struct {
        std::vector<std::string> m_args;
        unsigned m_nError;
    } cases[] = {
        {{"/c"}, IDS_ERR_NO_FILES},
        {{"/c", "/j"}, IDS_ERR_NO_FILES},
        {{"/c", "/tmp/quarvel-no-such-file.bin"}, IDS_ERR_NO_FILES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_nError);
        CScriptedMessageBoxes boxes;
        CTaskSet taskSet(ParseArgs(c.m_args));
        EXPECT_EQ(CQuarvelApp::RunProgressWindow(taskSet), 1);
        ASSERT_EQ(boxes.m_boxes.size(), 1u);
        EXPECT_EQ(boxes.m_boxes[0].m_strText, LoadText(c.m_nError));
        EXPECT_EQ(boxes.m_boxes[0].m_strCaption, "Error");
        EXPECT_EQ(boxes.m_boxes[0].m_style, (CBoxStyle{BoxButtons::Ok, BoxIcon::Warning}));
        EXPECT_EQ(boxes.m_boxes[0].m_pOwner, nullptr);
    }
}

namespace {

using CRun = CProgramRun;

// The real program with the environment changed by fnEnvironment; standard input is empty.
CRun RunBinary(const std::vector<std::string>& args, const std::function<void()>& fnEnvironment) {
    return RunProgram(QUARVEL_BINARY, args, "", fnEnvironment);
}

} // namespace

TEST(QuarvelAppTest, TheProgramRunsSlashCInTheTerminalWithoutADisplay) {
    const struct {
        const char* m_pszName;
        std::function<void()> m_fnEnvironment;
    } environments[] = {
        {"no display, no platform",
         [] {
             ::unsetenv("DISPLAY");
             ::unsetenv("WAYLAND_DISPLAY");
             ::unsetenv("QT_QPA_PLATFORM");
         }},
        {"offscreen with a display",
         [] {
             ::setenv("DISPLAY", ":4711", 1);
             ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
         }},
        {"minimal, no display",
         [] {
             ::unsetenv("DISPLAY");
             ::unsetenv("WAYLAND_DISPLAY");
             ::setenv("QT_QPA_PLATFORM", "minimal", 1);
         }},
    };
    CTempDir dir;
    const std::string strSource = dir.WriteRandom("b.bin", 1500);
    for (const auto& env : environments) {
        SCOPED_TRACE(env.m_pszName);
        CRun run = RunBinary({"/c", dir / "missing.bin"}, env.m_fnEnvironment);
        EXPECT_EQ(run.m_nStatus, 1);
        EXPECT_EQ(run.m_strErr, "quarvel: " + dir / "missing.bin" + " does not exist.\n");

        run = RunBinary({"/c", "/s1000", strSource}, env.m_fnEnvironment);
        EXPECT_EQ(run.m_nStatus, 0);
        EXPECT_EQ(run.m_strErr, "Dividing part 1 of 2...\nDividing part 2 of 2...\nb.bin: 2 parts "
                                "of 1000 B in " +
                                    dir.Path() + "\n");
        std::remove((dir / "b.bin.001").c_str());
        std::remove((dir / "b.bin.002").c_str());
    }
}

// Without a display the window cannot open: a clear word and status 1, not a crash.
TEST(QuarvelAppTest, TheWindowWithoutADisplayIsRefusedClearly) {
    const CRun run = RunBinary({}, [] {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QT_QPA_PLATFORM");
    });
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_strErr, "quarvel: " + LoadText(IDS_ERR_NO_DISPLAY) + "\n");
}

namespace {

// The real program in a window of the offscreen platform: the display named does not exist,
// so Qt takes the second platform of its list, and /c stays in the window. The windows say on
// standard error when they are shown.
void InAnOffscreenWindow() {
    ::setenv("DISPLAY", ":4711", 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("QT_QPA_PLATFORM", "xcb;offscreen", 1);
    ::setenv("QT_LOGGING_RULES", "qt.accessibility.cache.debug=true", 1);
}

// The parts of a 5,000-byte film.avi in dir; the original is gone.
void DivideFilm(const CTempDir& dir) {
    const std::string strSource = dir.WriteRandom("film.avi", 5000);
    ASSERT_EQ(RunBinary({"-c", "--quiet", "--bytes=1000", strSource},
                        [] {
                            ::unsetenv("DISPLAY");
                            ::unsetenv("WAYLAND_DISPLAY");
                        })
                  .m_nStatus,
              0);
    std::remove(strSource.c_str());
}

// The thread that the slowed copy waits in, as it names it.
pid_t PausedThread(const std::string& strErr) {
    const std::string strMark = "[thread ";
    const auto nAt = strErr.find(strMark);
    return nAt == std::string::npos ? 0 : std::stoi(strErr.substr(nAt + strMark.size()));
}

// Whether the program catches nSignal now, from its status in /proc.
bool Catches(pid_t pid, int nSignal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string strLine;
    while (std::getline(status, strLine))
        if (strLine.rfind("SigCgt:", 0) == 0)
            return (std::stoull(strLine.substr(7), nullptr, 16) >> (nSignal - 1) & 1) != 0;
    return false;
}

} // namespace

// SIGTERM, SIGHUP or Ctrl-C while a join copies in the progress window (held at its second
// part, the signal to the thread that copies): the join stops at its next step and removes its
// hidden file, no box is left open, the window closes and the program ends by the signal.
TEST(QuarvelAppTest, ASignalStopsAJoinInTheWindowAndLeavesNothing) {
    for (const int nSignal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(nSignal);
        CTempDir dir;
        DivideFilm(dir);
        const auto before = CTempDir::List(dir.Path());
        CProgramChild child(QUARVEL_BINARY, {"-c", "-j", dir / "film.avi.001"}, [] {
            InAnOffscreenWindow();
            ::setenv("LD_PRELOAD", QUARVEL_SLOW_COPY, 1);
            // A sanitizer's run-time library wants to come first; here the pause does.
            ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
        });
        ASSERT_TRUE(child.WaitForErr("[paused]\n")) << child.Err();
        child.Signal(nSignal, PausedThread(child.Err()));
        const int nStatus = child.Wait();
        ASSERT_TRUE(WIFSIGNALED(nStatus)) << nStatus << child.Err();
        EXPECT_EQ(WTERMSIG(nStatus), nSignal);
        EXPECT_EQ(child.Err().find("role=AlertMessage"), std::string::npos) << child.Err();
        EXPECT_EQ(CTempDir::List(dir.Path()), before);
    }
}

// SIGTERM while the window asks whether to replace an old file of the joined name: the
// question is answered No, the old file stays as it was, and the program ends by the signal.
TEST(QuarvelAppTest, ASignalAnswersTheWindowsQuestionNo) {
    CTempDir dir;
    DivideFilm(dir);
    const std::string strOld = CTempDir::Read(dir.WriteRandom("film.avi", 3000, 7));
    const auto before = CTempDir::List(dir.Path());
    CProgramChild child(QUARVEL_BINARY, {"-c", "-j", dir / "film.avi.001"}, InAnOffscreenWindow);
    ASSERT_TRUE(child.WaitForErr("\"Confirm File Replace\" role=AlertMessage")) << child.Err();
    child.Signal(SIGTERM);
    const int nStatus = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(nStatus)) << nStatus << child.Err();
    EXPECT_EQ(WTERMSIG(nStatus), SIGTERM);
    EXPECT_EQ(CTempDir::List(dir.Path()), before);
    EXPECT_EQ(CTempDir::Read(dir / "film.avi"), strOld);
}

// The main window with no task: the first signal closes it and the program ends by that signal;
// one ignored at the start (nohup) stays ignored.
TEST(QuarvelAppTest, ASignalClosesTheIdleMainWindow) {
    const struct {
        const char* m_pszName;
        int m_nIgnored;
        std::vector<int> m_signals;
    } cases[] = {
        {"SIGTERM", 0, {SIGTERM}},
        {"SIGINT", 0, {SIGINT}},
        {"SIGHUP ignored", SIGHUP, {SIGHUP, SIGTERM}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pszName);
        const int nIgnored = c.m_nIgnored;
        CProgramChild child(QUARVEL_BINARY, {}, [nIgnored] {
            InAnOffscreenWindow();
            if (nIgnored != 0)
                std::signal(nIgnored, SIG_IGN);
        });
        ASSERT_TRUE(child.WaitForErr("obj=CQuarvelDlg(")) << child.Err();
        // The window's run has the program's handler, not the default end.
        EXPECT_TRUE(Catches(child.Pid(), c.m_signals.back()));
        EXPECT_EQ(Catches(child.Pid(), SIGHUP), nIgnored == 0);
        for (const int nSignal : c.m_signals)
            child.Signal(nSignal);
        const int nStatus = child.Wait();
        ASSERT_TRUE(WIFSIGNALED(nStatus)) << nStatus << child.Err();
        EXPECT_EQ(WTERMSIG(nStatus), c.m_signals.back());
    }
}

// /c from a launcher: the window goes with the task, so a user who went to another window
// meanwhile is told by the desktop what was written; one who watched it is not.
TEST(QuarvelAppTest, SlashCInAWindowTellsTheDesktopWhenTheUserIsAway) {
    for (const bool bAway : {false, true}) {
        SCOPED_TRACE(bAway);
        CTempDir dir;
        const std::string strSource = dir.WriteRandom("a.bin", 2500);
        dir.Write("a.bin.001", "old");
        CRecordingNotifier notes;
        QWidget other;
        other.show();
        CScriptedMessageBoxes boxes({Answer::Yes});
        boxes.m_fnOnShow = [&](const CScriptedMessageBoxes::CBox& box) {
            if (bAway)
                QApplication::setActiveWindow(&other);
            else
                QApplication::setActiveWindow(box.m_pOwner);
        };
        CTaskSet taskSet(ParseArgs({"/c", "/s1000", strSource}));
        EXPECT_EQ(CQuarvelApp::RunProgressWindow(taskSet), 0);
        if (bAway) {
            EXPECT_EQ(notes.m_notes,
                      std::vector<std::string>{"File Quarvel: a.bin: 3 parts of 1000 B in " +
                                               dir.Path()});
        } else {
            EXPECT_TRUE(notes.m_notes.empty());
        }
    }
}
