// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppGuiTestSupport.h"
#include "operations/ChecksumList.h"
#include "operations/Sha256.h"

#include "pages/DivideAdvancedPage.h"
#include "pages/DivideGeneralPage.h"
#include "pages/JoinAdvancedPage.h"
#include "pages/JoinGeneralPage.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"
#include "task/TaskSet.h"
#include "task/WindowRunner.h"
#include "text/Resource.h"
#include "text/StringTable.h"
#include "widgets/DialogBuilder.h"
#include "widgets/LinkStaticCtrl.h"
#include "widgets/TaskStaticCtrl.h"
#include "window/DesktopNotifier.h"
#include "window/ProgressDlg.h"
#include "window/QuarvelDlg.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabBar>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t FLOPPY = 1457664;

class QuarvelDlgTest : public ::testing::Test {
protected:
    // The dialog as start-up makes it for the command line args.
    void Start(const std::vector<std::string>& args = {}, IRunInterrupt* pInterrupt = nullptr) {
        m_pDlg.reset();
        m_pTaskSet = std::make_unique<CTaskSet>(ParseArgs(args));
        m_pDlg = std::make_unique<CQuarvelDlg>(m_pTaskSet.get(), pInterrupt);
        ASSERT_TRUE(ShowActive(m_pDlg.get()));
    }

    void SetUp() override { Start(); }

    CQuarvelDlg& Dlg() { return *m_pDlg; }
    CTabPagesCtrl* Tab(TaskAction action) { return m_pDlg->GetTab(action); }
    std::string Caption() { return m_pDlg->GetTaskCaption()->text().toStdString(); }
    QLineEdit* FileField() {
        return PageItem<QLineEdit>(Tab(TaskAction::Divide), 0, CDivideGeneralPage::IDC_FILE);
    }

    // Presses OK and waits until the task has run and the window is back.
    bool RunTask() {
        QTest::mouseClick(m_pDlg->GetButton(IDOK), Qt::LeftButton);
        return QTest::qWaitFor(
            [this] { return m_pDlg->GetProgressDlg() == nullptr && m_pDlg->isVisible(); }, 60000);
    }

    // The state right after start and after every task: Divide with empty fields, General page.
    void ExpectFreshDivide() {
        EXPECT_EQ(m_pTaskSet->GetAction(), TaskAction::Divide);
        EXPECT_EQ(Caption(), " Divide");
        EXPECT_EQ(Dlg().GetCurTab(), Tab(TaskAction::Divide));
        EXPECT_TRUE(Tab(TaskAction::Divide)->isVisible());
        EXPECT_FALSE(Tab(TaskAction::Join)->isVisible());
        EXPECT_FALSE(Tab(TaskAction::NoAction)->isVisible());
        EXPECT_EQ(Tab(TaskAction::Divide)->GetCurPage(), 0);
        EXPECT_TRUE(Tab(TaskAction::Divide)->GetPage(0)->isVisible());
        EXPECT_EQ(FileField()->text(), QString());
        for (const int nID :
             {CDivideAdvancedPage::IDC_CREATE_BATCH, CDivideAdvancedPage::IDC_CREATE_CHECKSUMS,
              CDivideAdvancedPage::IDC_CREATE_SCRIPT}) {
            auto* pCheck = PageItem<QCheckBox>(Tab(TaskAction::Divide), 1, nID);
            ASSERT_NE(pCheck, nullptr);
            EXPECT_FALSE(pCheck->isChecked()) << nID;
        }
        EXPECT_TRUE(Dlg().GetJoinGeneralPage()->GetParts().empty());
        EXPECT_EQ(m_pTaskSet->GetDivideOpt()->GetPartSize(), FLOPPY);
    }

    CTempDir m_dir;
    CScriptedMessageBoxes m_boxes;
    std::unique_ptr<CTaskSet> m_pTaskSet;
    std::unique_ptr<CQuarvelDlg> m_pDlg;
};

} // namespace

TEST_F(QuarvelDlgTest, StartsWithTheDivideTaskAndItsGeneralPage) {
    ExpectFreshDivide();
    EXPECT_EQ(Dlg().windowTitle(), QString("File Quarvel"));
    EXPECT_FALSE(Dlg().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(Dlg().windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(Dlg().minimumSize(), Dlg().maximumSize());
    EXPECT_FALSE(Dlg().windowIcon().isNull());
    EXPECT_EQ(Tab(TaskAction::Divide)->GetPageCount(), 2);
    EXPECT_EQ(Tab(TaskAction::Join)->GetPageCount(), 2);
    EXPECT_EQ(Tab(TaskAction::NoAction)->GetPageCount(), 1);
    EXPECT_TRUE(Dlg().GetButton(IDOK)->isDefault());
}

TEST_F(QuarvelDlgTest, OkWithAnInvalidTaskShowsTheErrorAndTheDialogStays) {
    ClickBand(Dlg().GetTaskBar(), TaskAction::Divide);
    m_boxes.m_boxes.clear();
    QTest::mouseClick(Dlg().GetButton(IDOK), Qt::LeftButton);
    ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes.m_boxes[0].m_strText, LoadText(IDS_ERR_NO_FILES));
    EXPECT_EQ(m_boxes.m_boxes[0].m_strDetail, LoadText(IDS_REASON_NO_FILE_GIVEN));
    EXPECT_EQ(m_boxes.m_boxes[0].m_strCaption, "Error");
    EXPECT_EQ(m_boxes.m_boxes[0].m_style, (CBoxStyle{BoxButtons::Ok, BoxIcon::Warning}));
    EXPECT_EQ(m_boxes.m_boxes[0].m_pOwner, &Dlg());
    EXPECT_TRUE(Dlg().isVisible());
    EXPECT_EQ(Dlg().GetProgressDlg(), nullptr);
    // Enter goes through the default button in the same way.
    m_boxes.m_boxes.clear();
    QTest::keyClick(&Dlg(), Qt::Key_Return);
    ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes.m_boxes[0].m_strText, LoadText(IDS_ERR_NO_FILES));
    EXPECT_TRUE(Dlg().isVisible());

    // An empty list of parts says that, not that the name (derived from the list) is wrong.
    ClickBand(Dlg().GetTaskBar(), TaskAction::Join);
    m_boxes.m_boxes.clear();
    QTest::mouseClick(Dlg().GetButton(IDOK), Qt::LeftButton);
    ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes.m_boxes[0].m_strText, LoadText(IDS_ERR_NO_FILES));
    EXPECT_EQ(m_boxes.m_boxes[0].m_strDetail, LoadText(IDS_REASON_NO_PARTS_LISTED));
}

// About runs nothing: its OK is off, and neither a click nor Enter brings an error box.
TEST_F(QuarvelDlgTest, OkOnAboutDoesNothing) {
    ClickBand(Dlg().GetTaskBar(), TaskAction::NoAction);
    ASSERT_EQ(m_pTaskSet->GetAction(), TaskAction::NoAction);
    EXPECT_FALSE(Dlg().GetButton(IDOK)->isEnabled());
    m_boxes.m_boxes.clear();
    QTest::mouseClick(Dlg().GetButton(IDOK), Qt::LeftButton);
    QTest::keyClick(&Dlg(), Qt::Key_Return);
    Dlg().accept();
    EXPECT_TRUE(m_boxes.m_boxes.empty());
    EXPECT_TRUE(Dlg().isVisible());
    EXPECT_EQ(Dlg().GetProgressDlg(), nullptr);
    ClickBand(Dlg().GetTaskBar(), TaskAction::Divide);
    EXPECT_TRUE(Dlg().GetButton(IDOK)->isEnabled());
}

// The error box keeps its text and names the entry that fails, and why, as its detail.
TEST_F(QuarvelDlgTest, OkWithAMissingFileNamesItAsTheDetail) {
    const std::string strMissing = m_dir / "missing.avi";
    FileField()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(FileField(), QString::fromStdString(strMissing));
    QTest::mouseClick(Dlg().GetButton(IDOK), Qt::LeftButton);
    ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes.m_boxes[0].m_strText, LoadText(IDS_ERR_NO_FILES));
    EXPECT_EQ(m_boxes.m_boxes[0].m_strDetail, strMissing + ": No such file or directory");
    EXPECT_TRUE(Dlg().isVisible());
}

TEST_F(QuarvelDlgTest, DividesWithTheRecipientsFilesAndJoinsThePartsBack) {
    const std::string strSource = m_dir.WriteRandom("film.bin", 2 * FLOPPY + 1000, 7);
    const std::string strBytes = CTempDir::Read(strSource);

    // The file typed into the General page, the batch file, the checksum list and the script
    // asked for on the Advanced page.
    FileField()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(FileField(), QString::fromStdString(strSource));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(Tab(TaskAction::Divide)->GetCurPage(), 1);
    for (const int nID :
         {CDivideAdvancedPage::IDC_CREATE_BATCH, CDivideAdvancedPage::IDC_CREATE_CHECKSUMS,
          CDivideAdvancedPage::IDC_CREATE_SCRIPT}) {
        auto* pCheck = PageItem<QCheckBox>(Tab(TaskAction::Divide), 1, nID);
        QTest::mouseClick(pCheck, Qt::LeftButton);
        ASSERT_TRUE(pCheck->isChecked());
    }
    const CPage* pOldPage = Dlg().GetDivideGeneralPage();

    ASSERT_TRUE(RunTask());
    EXPECT_TRUE(m_boxes.m_boxes.empty());
    const std::vector<std::string> recipients = {"Rejoin 'film.bin'.bat", "Rejoin 'film.bin'.sh",
                                                 "film.bin.sha256"};
    std::vector<std::string> files = recipients;
    files.insert(files.end(), {"film.bin", "film.bin.001", "film.bin.002", "film.bin.003"});
    std::sort(files.begin(), files.end());
    EXPECT_EQ(CTempDir::List(m_dir.Path()), files);
    EXPECT_EQ(CTempDir::Read(m_dir / "film.bin.001") + CTempDir::Read(m_dir / "film.bin.002") +
                  CTempDir::Read(m_dir / "film.bin.003"),
              strBytes);
    EXPECT_NE(Dlg().GetDivideGeneralPage(), pOldPage);
    ExpectFreshDivide();

    // The join: the parts dropped onto the Join page, the originals to be deleted; the list
    // beside them is checked on the way.
    std::remove(strSource.c_str());
    ClickBand(Dlg().GetTaskBar(), TaskAction::Join);
    ASSERT_EQ(Caption(), " Join");
    DropFiles(&Dlg(), {m_dir / "film.bin.001", m_dir / "film.bin.002", m_dir / "film.bin.003"});
    ASSERT_EQ(Dlg().GetJoinGeneralPage()->GetParts().size(), 3u);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    ASSERT_EQ(Tab(TaskAction::Join)->GetCurPage(), 1);
    QTest::mouseClick(
        PageItem<QRadioButton>(Tab(TaskAction::Join), 1, CJoinAdvancedPage::IDC_DELETE),
        Qt::LeftButton);

    ASSERT_TRUE(RunTask());
    EXPECT_TRUE(m_boxes.m_boxes.empty());
    files = recipients;
    files.push_back("film.bin");
    std::sort(files.begin(), files.end());
    EXPECT_EQ(CTempDir::List(m_dir.Path()), files);
    EXPECT_EQ(CTempDir::Read(strSource), strBytes);
    ExpectFreshDivide();
}

// A part that differs from the list beside it: the error names it over the progress window, no
// joined file stays and every part is kept.
TEST_F(QuarvelDlgTest, JoinOfADamagedPartShowsWhichOne) {
    m_dir.Write("film.bin.001", "first ");
    const std::string strSecond = m_dir.Write("film.bin.002", "secomd");
    m_dir.Write("film.bin.sha256", CChecksumList::Line(CSha256::Of("first "), "film.bin.001") +
                                       CChecksumList::Line(CSha256::Of("second"), "film.bin.002"));
    ClickBand(Dlg().GetTaskBar(), TaskAction::Join);
    DropFiles(&Dlg(), {m_dir / "film.bin.001", strSecond});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    QTest::mouseClick(
        PageItem<QRadioButton>(Tab(TaskAction::Join), 1, CJoinAdvancedPage::IDC_DELETE),
        Qt::LeftButton);
    bool bOverProgress = false;
    m_boxes.m_fnOnShow = [&](const CScriptedMessageBoxes::CBox& box) {
        bOverProgress = qobject_cast<CProgressDlg*>(box.m_pOwner) != nullptr;
    };

    ASSERT_TRUE(RunTask());
    ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes.m_boxes[0].m_strText,
              "The part " + strSecond + " is damaged: its checksum does not match.");
    EXPECT_EQ(m_boxes.m_boxes[0].m_strCaption, "Error");
    EXPECT_EQ(m_boxes.m_boxes[0].m_style, (CBoxStyle{BoxButtons::Ok, BoxIcon::Error}));
    EXPECT_TRUE(bOverProgress);
    EXPECT_EQ(CTempDir::List(m_dir.Path()),
              (std::vector<std::string>{"film.bin.001", "film.bin.002", "film.bin.sha256"}));
    ExpectFreshDivide();
}

TEST_F(QuarvelDlgTest, ReplaceAnsweredNoChangesNothingAndTheWindowComesBack) {
    const std::string strSource = m_dir.WriteRandom("film.bin", FLOPPY + 10);
    m_dir.Write("film.bin.001", "older part");
    Dlg().GetDivideGeneralPage()->SetFile(strSource);
    m_boxes.Answer({Answer::No});
    // The owner is looked at while its box is up: the progress window goes with the task.
    std::vector<bool> overProgress;
    m_boxes.m_fnOnShow = [&](const CScriptedMessageBoxes::CBox& box) {
        overProgress.push_back(qobject_cast<CProgressDlg*>(box.m_pOwner) != nullptr &&
                               box.m_pOwner->isVisible() && !Dlg().isVisible());
    };

    ASSERT_TRUE(RunTask());
    // The user's No ends the run without an error box; the window says so in its line.
    ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes.m_boxes[0].m_style, (CBoxStyle{BoxButtons::YesAllNo, BoxIcon::Warning}));
    EXPECT_NE(m_boxes.m_boxes[0].m_strText.find(m_dir / "film.bin.001"), std::string::npos);
    EXPECT_EQ(overProgress, (std::vector<bool>{true}));
    EXPECT_EQ(Dlg().GetDoneLine()->accessibleName().toStdString(),
              FormatTextArgs(IDS_DONE_STOPPED_DIVIDE, {"film.bin", m_dir.Path()}));
    EXPECT_EQ(CTempDir::List(m_dir.Path()), (std::vector<std::string>{"film.bin", "film.bin.001"}));
    EXPECT_EQ(CTempDir::Read(m_dir / "film.bin.001"), "older part");
    ExpectFreshDivide();
}

// The program's interrupt, set by the test.
class CTestInterrupt : public IRunInterrupt {
public:
    bool IsSet() const override { return m_bSet; }
    int GetWakeFd() const override { return -1; }
    void LetFinish() override {}
    std::atomic<bool> m_bSet{false};
};

// The interrupt comes while the worker's question is up, which then answers No as a closed box
// does: the task stops with no error box and the window closes rather than coming back.
TEST_F(QuarvelDlgTest, AnInterruptedTaskEndsWithoutAnErrorBoxAndTheWindowCloses) {
    CTestInterrupt interrupt;
    Start({}, &interrupt);
    const std::string strSource = m_dir.WriteRandom("film.bin", FLOPPY + 10);
    m_dir.Write("film.bin.001", "older part");
    Dlg().GetDivideGeneralPage()->SetFile(strSource);
    m_boxes.Answer({Answer::No});
    m_boxes.m_fnOnShow = [&](const CScriptedMessageBoxes::CBox&) { interrupt.m_bSet = true; };
    QSignalSpy finished(&Dlg(), &QDialog::finished);

    QTest::mouseClick(Dlg().GetButton(IDOK), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 60000));
    EXPECT_EQ(finished.at(0).at(0).toInt(), IDCANCEL);
    EXPECT_EQ(m_boxes.m_boxes.size(), 1u);
    EXPECT_EQ(Dlg().GetProgressDlg(), nullptr);
    EXPECT_FALSE(Dlg().isVisible());
    EXPECT_EQ(CTempDir::List(m_dir.Path()), (std::vector<std::string>{"film.bin", "film.bin.001"}));
    EXPECT_EQ(CTempDir::Read(m_dir / "film.bin.001"), "older part");
}

TEST_F(QuarvelDlgTest, TheTaskBarSwitchesTasksOnRelease) {
    CTaskOutlookCtrl* pBar = Dlg().GetTaskBar();
    ClickBand(pBar, TaskAction::Join);
    EXPECT_EQ(Caption(), " Join");
    EXPECT_EQ(Dlg().GetCurTab(), Tab(TaskAction::Join));
    EXPECT_TRUE(Tab(TaskAction::Join)->isVisible());
    EXPECT_TRUE(Tab(TaskAction::Join)->GetPage(0)->isVisible());
    EXPECT_FALSE(Tab(TaskAction::Divide)->isVisible());

    // Pressed on About and moved off the bar before the release: still Join.
    HoverAt(pBar, BandPoint(pBar, TaskAction::NoAction));
    QTest::mousePress(pBar, Qt::LeftButton, {}, BandPoint(pBar, TaskAction::NoAction));
    const QPoint ptOff(pBar->width() + 40, BandPoint(pBar, TaskAction::NoAction).y());
    QTest::mouseMove(pBar, ptOff);
    QTest::mouseRelease(pBar, Qt::LeftButton, {}, ptOff);
    EXPECT_EQ(Caption(), " Join");
    EXPECT_EQ(m_pTaskSet->GetAction(), TaskAction::Join);

    ClickBand(pBar, TaskAction::NoAction);
    EXPECT_EQ(Caption(), " About");
    EXPECT_TRUE(Tab(TaskAction::NoAction)->isVisible());
    EXPECT_FALSE(Tab(TaskAction::Join)->isVisible());
    ClickBand(pBar, TaskAction::Divide);
    EXPECT_EQ(Caption(), " Divide");
}

TEST_F(QuarvelDlgTest, DropsGoToTheCurrentTask) {
    const std::string strA = m_dir.Write("a.bin", "a");
    const std::string strB = m_dir.Write("b.bin", "b");
    const std::string strC = m_dir.Write("c bin %.1", "c");
    const std::string strFolder = m_dir.MakeFolder("folder");
    const std::string strEarlier = m_dir.Write("earlier.bin", "e");

    struct CDropCase {
        const char* m_pszName;
        TaskAction m_action;
        std::vector<std::string> m_dropped;
        // Onto the file field, a control that takes text drops, or onto the window.
        bool m_bOnFileField;
        std::string m_strFileField;
        std::vector<std::string> m_parts;
        int m_nPageAfter;
    };
    const std::vector<CDropCase> cases = {
        {"one file on Divide", TaskAction::Divide, {strA}, false, strA, {}, 0},
        {"one file on the file field", TaskAction::Divide, {strB}, true, strB, {}, 0},
        {"two files on Divide", TaskAction::Divide, {strA, strB}, false, "", {}, 1},
        {"a folder on Divide", TaskAction::Divide, {strFolder}, true, "", {}, 1},
        {"files and a folder on Join",
         TaskAction::Join,
         {strB, strFolder, strA, strC},
         false,
         "",
         {strEarlier, strB, strA, strC},
         0},
        {"a folder on Join", TaskAction::Join, {strFolder}, false, "", {strEarlier}, 0},
        {"a file on About", TaskAction::NoAction, {strA}, false, "", {}, 0},
    };
    for (const CDropCase& c : cases) {
        SCOPED_TRACE(c.m_pszName);
        Start();
        ClickBand(Dlg().GetTaskBar(), c.m_action);
        if (c.m_action == TaskAction::Join)
            Dlg().GetJoinGeneralPage()->AddPart(strEarlier);
        // From the second page, to see the drop select the first.
        Dlg().GetCurTab()->NextPage();
        DropFiles(c.m_bOnFileField ? static_cast<QWidget*>(FileField()) : &Dlg(), c.m_dropped);
        EXPECT_EQ(FileField()->text().toStdString(), c.m_strFileField);
        EXPECT_EQ(Dlg().GetJoinGeneralPage()->GetParts(),
                  c.m_action == TaskAction::Join ? c.m_parts : std::vector<std::string>{});
        EXPECT_EQ(m_pTaskSet->GetAction(), c.m_action);
        EXPECT_EQ(Dlg().GetCurTab()->GetCurPage(), c.m_nPageAfter);
    }
}

TEST_F(QuarvelDlgTest, CtrlTabAndCtrlPageKeysCycleThePagesFromAnywhere) {
    const struct {
        Qt::Key m_key;
        Qt::KeyboardModifiers m_modifiers;
        int m_nPage;
    } keys[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 1},
        {Qt::Key_Tab, Qt::ControlModifier, 0},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
        {Qt::Key_PageUp, Qt::ControlModifier, 0},
        {Qt::Key_PageDown, Qt::ControlModifier, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 0},
    };
    // From a control on a page, the row of tabs, the task bar and the OK button.
    QWidget* arrFrom[] = {FileField(), Tab(TaskAction::Divide)->GetTabBar(), Dlg().GetTaskBar(),
                          Dlg().GetButton(IDOK)};
    for (QWidget* pFrom : arrFrom) {
        SCOPED_TRACE(pFrom->metaObject()->className());
        for (const auto& k : keys) {
            pFrom->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(pFrom, k.m_key, k.m_modifiers);
            EXPECT_EQ(Tab(TaskAction::Divide)->GetCurPage(), k.m_nPage);
            EXPECT_TRUE(Tab(TaskAction::Divide)->GetPage(k.m_nPage)->isVisible());
        }
    }
    ClickBand(Dlg().GetTaskBar(), TaskAction::NoAction);
    for (const auto& k : keys) {
        QTest::keyClick(Dlg().GetTaskBar(), k.m_key, k.m_modifiers);
        EXPECT_EQ(Tab(TaskAction::NoAction)->GetCurPage(), 0);
    }
    EXPECT_EQ(Tab(TaskAction::Divide)->GetCurPage(), 0);
}

TEST_F(QuarvelDlgTest, AlwaysOnTopTogglesFromTheWindowMenu) {
    QAction* pItem = Dlg().GetAlwaysOnTopAction();
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->text(), QString("Always on &Top"));
    EXPECT_TRUE(pItem->isCheckable());
    EXPECT_FALSE(pItem->isChecked());
    EXPECT_FALSE(Dlg().windowFlags() & Qt::WindowStaysOnTopHint);

    // A right click on the window opens the menu that holds the item.
    const QPoint pt(Dlg().width() - 5, Dlg().height() - 5);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, pt, Dlg().mapToGlobal(pt));
    QApplication::sendEvent(&Dlg(), &menu);
    EXPECT_TRUE(Dlg().GetWindowMenu()->isVisible());
    EXPECT_TRUE(Dlg().GetWindowMenu()->actions().contains(pItem));
    Dlg().GetWindowMenu()->hide();

    const QPoint ptPos = Dlg().pos();
    pItem->trigger();
    EXPECT_TRUE(pItem->isChecked());
    EXPECT_TRUE(Dlg().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(Dlg().isVisible());
    EXPECT_EQ(Dlg().pos(), ptPos);
    pItem->trigger();
    EXPECT_FALSE(pItem->isChecked());
    EXPECT_FALSE(Dlg().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(Dlg().isVisible());

    // Other commands are not the dialog's.
    const QAction other;
    Dlg().OnSysCommand(&other);
    EXPECT_FALSE(pItem->isChecked());
}

TEST_F(QuarvelDlgTest, AlwaysOnTopSurvivesATask) {
    Dlg().GetAlwaysOnTopAction()->trigger();
    const std::string strSource = m_dir.WriteRandom("small.bin", 100);
    Dlg().GetDivideGeneralPage()->SetFile(strSource);
    ASSERT_TRUE(RunTask());
    EXPECT_TRUE(Dlg().GetAlwaysOnTopAction()->isChecked());
    EXPECT_TRUE(Dlg().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(CTempDir::Exists(m_dir / "small.bin.001"));
}

TEST_F(QuarvelDlgTest, CancelEscapeAndTheCloseBoxEndTheModalRunAndHidingDoesNot) {
    const struct {
        const char* m_pszName;
        std::function<void(CQuarvelDlg&)> m_fnEnd;
    } ends[] = {
        {"Cancel",
         [](CQuarvelDlg& dlg) { QTest::mouseClick(dlg.GetButton(IDCANCEL), Qt::LeftButton); }},
        {"Escape", [](CQuarvelDlg& dlg) { QTest::keyClick(&dlg, Qt::Key_Escape); }},
        {"close box", [](CQuarvelDlg& dlg) { dlg.close(); }},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.m_pszName);
        Start();
        m_pDlg->hide();
        bool bRanOn = false;
        QTimer::singleShot(0, m_pDlg.get(), [&] {
            // Hidden as while a task runs: the run must go on.
            m_pDlg->hide();
            QTimer::singleShot(0, m_pDlg.get(), [&] {
                bRanOn = true;
                ShowActive(m_pDlg.get());
                end.m_fnEnd(*m_pDlg);
            });
        });
        EXPECT_EQ(m_pDlg->DoModal(), QDialog::Rejected);
        EXPECT_TRUE(bRanOn);
        EXPECT_FALSE(m_pDlg->isVisible());
        EXPECT_TRUE(m_boxes.m_boxes.empty());
    }
}

TEST_F(QuarvelDlgTest, TheFocusStartsInTheFirstFieldOfThePageAndComesBackThereAfterATask) {
    EXPECT_EQ(QApplication::focusWidget(), FileField());
    // What is typed right after start is the file to divide.
    const std::string strSource = m_dir.WriteRandom("small.bin", 100);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(strSource));
    EXPECT_EQ(FileField()->text().toStdString(), strSource);
    ASSERT_TRUE(RunTask());
    EXPECT_TRUE(CTempDir::Exists(m_dir / "small.bin.001"));
    EXPECT_EQ(QApplication::focusWidget(), FileField());

    // A join from the command line starts in its list of parts; a file to divide given there
    // is selected, so that typing replaces it.
    Start({"/j", m_dir / "small.bin.001"});
    EXPECT_EQ(QApplication::focusWidget(),
              PageItem<QWidget>(Tab(TaskAction::Join), 0, CJoinGeneralPage::IDC_PARTS));
    Start({strSource});
    EXPECT_EQ(QApplication::focusWidget(), FileField());
    EXPECT_EQ(FileField()->selectedText().toStdString(), strSource);
}

TEST_F(QuarvelDlgTest, AFocusedButtonShowsAFocusFrame) {
    QPushButton* pOK = Dlg().GetButton(IDOK);
    QPushButton* pCancel = Dlg().GetButton(IDCANCEL);
    ASSERT_TRUE(pOK->isDefault());
    const QImage okDefault = pOK->grab().toImage();
    const QImage cancelPlain = pCancel->grab().toImage();
    pOK->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(pOK->isDefault());
    EXPECT_NE(pOK->grab().toImage(), okDefault);
    pCancel->setFocus(Qt::OtherFocusReason);
    EXPECT_NE(pCancel->grab().toImage(), cancelPlain);
}

TEST_F(QuarvelDlgTest, AltKeysNeverTypeTextNorPressAnUnnamedButton) {
    const std::string strSource = m_dir.WriteRandom("small.bin", 100);
    QTest::keyClicks(FileField(), QString::fromStdString(strSource));
    // E, L and G name controls of the hidden Advanced page, Q none at all.
    for (const char c : {'e', 'l', 'g', 'q'})
        QTest::keyClick(FileField(), c, Qt::AltModifier);
    EXPECT_EQ(FileField()->text().toStdString(), strSource);

    // With the focus on OK and a task that would run: Alt+Space opens the window menu at the
    // window's top left, Alt+Enter does nothing.
    QPushButton* pOK = Dlg().GetButton(IDOK);
    pOK->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(pOK, Qt::Key_Return, Qt::AltModifier);
    QTest::keyClick(pOK, Qt::Key_Space, Qt::AltModifier);
    EXPECT_EQ(Dlg().GetProgressDlg(), nullptr);
    EXPECT_TRUE(Dlg().isVisible());
    QMenu* pMenu = Dlg().GetWindowMenu();
    EXPECT_TRUE(pMenu->isVisible());
    EXPECT_EQ(pMenu->pos(), Dlg().mapToGlobal(QPoint(0, 0)));
    EXPECT_TRUE(pMenu->actions().contains(Dlg().GetAlwaysOnTopAction()));
    pMenu->hide();
    EXPECT_FALSE(CTempDir::Exists(m_dir / "small.bin.001"));
    EXPECT_TRUE(m_boxes.m_boxes.empty());
    // A mnemonic of the page still works from there.
    QTest::keyClick(pOK, 'd', Qt::AltModifier);
    EXPECT_TRUE(PageItem<QRadioButton>(Tab(TaskAction::Divide), 0, CDivideGeneralPage::IDC_BY_COUNT)
                    ->isChecked());
}

// The keys come one right after the other, with no time for anything between them.
TEST_F(QuarvelDlgTest, AMnemonicHasClickedBeforeTheNextKey) {
    FileField()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(FileField(), 'c', Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* pFolder =
        PageItem<QLineEdit>(Tab(TaskAction::Divide), 0, CDivideGeneralPage::IDC_DEST_FOLDER);
    EXPECT_EQ(QApplication::focusWidget(), pFolder);
    QTest::keyClicks(QApplication::focusWidget(), "/some/folder");
    EXPECT_EQ(pFolder->text(), QString("/some/folder"));
}

// Ctrl+1, Ctrl+2 and Ctrl+3 choose Divide, Join and About wherever the focus is, and the focus
// goes to the first field of the task's page (About: its first link). Other Ctrl combinations
// of the digits choose nothing.
TEST_F(QuarvelDlgTest, CtrlDigitsChooseTheTaskFromAnywhere) {
    auto firstField = [this](TaskAction action) {
        CTabPagesCtrl* pTab = Tab(action);
        return pTab->GetPage(pTab->GetCurPage())->GetFirstField();
    };
    auto advancedCheck = [this] {
        return PageItem<QWidget>(Tab(TaskAction::Divide), 1, CDivideAdvancedPage::IDC_CREATE_BATCH);
    };
    const struct {
        std::function<QWidget*()> m_fnFocus; // where the focus is when the key comes
        int m_nKey;
        Qt::KeyboardModifiers m_modifiers;
        TaskAction m_action; // the task afterwards
    } cases[] = {
        {[this] { return FileField(); }, Qt::Key_2, Qt::ControlModifier, TaskAction::Join},
        {[this] { return Dlg().GetButton(IDOK); }, Qt::Key_3, Qt::ControlModifier,
         TaskAction::NoAction},
        {[&] { return firstField(TaskAction::NoAction); }, Qt::Key_1, Qt::ControlModifier,
         TaskAction::Divide},
        {[this] { return Dlg().GetButton(IDCANCEL); }, Qt::Key_2,
         Qt::ControlModifier | Qt::KeypadModifier, TaskAction::Join},
        {[&] { return firstField(TaskAction::Join); }, Qt::Key_2, Qt::ControlModifier,
         TaskAction::Join},
        {[this] { return Dlg().GetButton(IDOK); }, Qt::Key_1, Qt::ControlModifier,
         TaskAction::Divide},
        {[&] { return advancedCheck(); }, Qt::Key_2, Qt::ControlModifier, TaskAction::Join},
        // Not a task key: the task stays.
        {[&] { return firstField(TaskAction::Join); }, Qt::Key_1,
         Qt::ControlModifier | Qt::ShiftModifier, TaskAction::Join},
        {[&] { return firstField(TaskAction::Join); }, Qt::Key_1,
         Qt::ControlModifier | Qt::AltModifier, TaskAction::Join},
        {[&] { return firstField(TaskAction::Join); }, Qt::Key_4, Qt::ControlModifier,
         TaskAction::Join},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.m_nKey - Qt::Key_0) + " " +
                     std::to_string(static_cast<int>(c.m_modifiers)));
        if (c.m_fnFocus() == advancedCheck())
            Tab(TaskAction::Divide)->SelectPage(1);
        QWidget* pFocus = c.m_fnFocus();
        ASSERT_NE(pFocus, nullptr);
        pFocus->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), pFocus);
        const TaskAction before = m_pTaskSet->GetAction();
        QTest::keyClick(pFocus, static_cast<Qt::Key>(c.m_nKey), c.m_modifiers);
        EXPECT_EQ(m_pTaskSet->GetAction(), c.m_action);
        EXPECT_EQ(Dlg().GetCurTab(), Tab(c.m_action));
        EXPECT_TRUE(Tab(c.m_action)->isVisible());
        // A task key puts the focus into the first field, also when its task is current;
        // any other key leaves it where it was.
        const bool bTaskKey = c.m_nKey - Qt::Key_1 == TaskIndex(c.m_action) &&
                              !(c.m_modifiers & (Qt::ShiftModifier | Qt::AltModifier));
        EXPECT_EQ(QApplication::focusWidget(), bTaskKey ? firstField(c.m_action) : pFocus);
        EXPECT_TRUE(bTaskKey || m_pTaskSet->GetAction() == before);
        Tab(TaskAction::Divide)->SelectPage(0);
    }
    EXPECT_TRUE(FileField()->text().isEmpty());
    // The first field of About is its first link.
    EXPECT_NE(qobject_cast<CLinkStaticCtrl*>(firstField(TaskAction::NoAction)), nullptr);
}

// Each band's tooltip says which keys choose its task.
TEST_F(QuarvelDlgTest, TheTaskBarsTooltipsNameTheKeys) {
    CTaskOutlookCtrl* pBar = Dlg().GetTaskBar();
    for (const TaskAction action : {TaskAction::Divide, TaskAction::Join, TaskAction::NoAction}) {
        const QPoint pt = BandPoint(pBar, action);
        QHelpEvent help(QEvent::ToolTip, pt, pBar->mapToGlobal(pt));
        QApplication::sendEvent(pBar, &help);
        const std::string strTip = QToolTip::text().toStdString();
        EXPECT_NE(strTip.find("Ctrl+" + std::to_string(TaskIndex(action) + 1)), std::string::npos)
            << strTip;
        EXPECT_EQ(strTip, pBar->GetKeysTip(TaskIndex(action)).toStdString());
    }
    QToolTip::hideText();
}

// A click on a task, also on the current one, leaves the focus in the first field of its
// page: the bar itself shows no focus.
TEST_F(QuarvelDlgTest, AfterAClickOnATaskTheFocusIsInItsFirstField) {
    CTaskOutlookCtrl* pBar = Dlg().GetTaskBar();
    const struct {
        TaskAction m_band;
        std::function<QWidget*()> m_fnExpected;
    } cases[] = {
        {TaskAction::Join,
         [this] {
             return PageItem<QWidget>(Tab(TaskAction::Join), 0, CJoinGeneralPage::IDC_PARTS);
         }},
        {TaskAction::Join,
         [this] {
             return PageItem<QWidget>(Tab(TaskAction::Join), 0, CJoinGeneralPage::IDC_PARTS);
         }},
        {TaskAction::NoAction,
         [this] { return Tab(TaskAction::NoAction)->GetPage(0)->GetFirstField(); }},
        {TaskAction::Divide, [this] { return static_cast<QWidget*>(FileField()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TaskIndex(c.m_band));
        Dlg().GetButton(IDCANCEL)->setFocus(Qt::OtherFocusReason);
        ClickBand(pBar, c.m_band);
        EXPECT_EQ(m_pTaskSet->GetAction(), c.m_band);
        ASSERT_NE(c.m_fnExpected(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), c.m_fnExpected());
    }
}

// OK, or Enter in the field, with a size field emptied to be typed anew: the box asks for a
// number, and the task does not run with the number the field had before.
TEST_F(QuarvelDlgTest, OkWithAnEmptiedSizeFieldAsksForANumberAndRunsNothing) {
    const std::string strSource = m_dir.WriteRandom("small.bin", 3000);
    FileField()->setText(QString::fromStdString(strSource));
    QTest::mouseClick(
        PageItem<QRadioButton>(Tab(TaskAction::Divide), 0, CDivideGeneralPage::IDC_CUSTOM_SIZE),
        Qt::LeftButton);
    auto* pSize = PageItem<QLineEdit>(Tab(TaskAction::Divide), 0, CDivideGeneralPage::IDC_SIZE);
    pSize->setFocus(Qt::OtherFocusReason);
    pSize->selectAll();
    QTest::keyClick(pSize, Qt::Key_Backspace);
    ASSERT_TRUE(m_boxes.m_boxes.empty());
    QTest::keyClick(pSize, Qt::Key_Return);
    ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes.m_boxes[0].m_strText, LoadText(IDS_INVALID_NUMBER));
    EXPECT_EQ(Dlg().GetProgressDlg(), nullptr);
    EXPECT_TRUE(Dlg().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), pSize);
    EXPECT_FALSE(CTempDir::Exists(strSource + ".001"));
    // The number typed then is the one the task runs with.
    QTest::keyClicks(pSize, "1");
    ASSERT_TRUE(RunTask());
    EXPECT_EQ(m_boxes.m_boxes.size(), 1u);
    EXPECT_TRUE(CTempDir::Exists(strSource + ".003"));
    EXPECT_FALSE(CTempDir::Exists(strSource + ".004"));
}

// The window on the screen it opens on, frame and all, once it is placed: checked from inside
// its modal run. The desktop's font is nPoints for the run.
struct CPlacement {
    QRect m_rcScreen;
    QRect m_rcFrame;
    QRect m_rcWindow;
    double m_dFontPoints = 0;
    int m_nBodyPixels = 0;
    int m_nCaptionPixels = 0;
    bool m_bScrolls = false;
};

CPlacement PlaceWithFont(CTaskSet* pTaskSet, double dPoints) {
    const QFont fontBefore = QApplication::font();
    QFont font = fontBefore;
    font.setPointSizeF(dPoints);
    QApplication::setFont(font);
    CPlacement placement;
    CQuarvelDlg dlg(pTaskSet);
    QTimer::singleShot(0, &dlg, [&] {
        placement.m_rcScreen = dlg.screen()->availableGeometry();
        placement.m_rcFrame = dlg.frameGeometry();
        placement.m_rcWindow = dlg.geometry();
        placement.m_dFontPoints = dlg.font().pointSizeF();
        placement.m_nBodyPixels = QFontInfo(dlg.font()).pixelSize();
        placement.m_nCaptionPixels = dlg.GetTaskCaption()->GetCaptionFont().pixelSize();
        placement.m_bScrolls = dlg.findChild<QScrollArea*>() != nullptr;
        dlg.reject();
    });
    dlg.DoModal();
    QApplication::setFont(fontBefore);
    return placement;
}

// At the desktop's font the window fits; where it would not, its font is made smaller until
// it does, and it lies in the middle of the screen. The caption grows and shrinks with it.
TEST_F(QuarvelDlgTest, TheWindowFitsTheScreenAtAnyFont) {
    for (const double dPoints : {9.0, 14.0, 24.0}) {
        SCOPED_TRACE(dPoints);
        const CPlacement at = PlaceWithFont(m_pTaskSet.get(), dPoints);
        EXPECT_TRUE(at.m_rcScreen.contains(at.m_rcFrame))
            << at.m_rcFrame.x() << "," << at.m_rcFrame.y() << " " << at.m_rcFrame.width() << "x"
            << at.m_rcFrame.height() << " on " << at.m_rcScreen.width() << "x"
            << at.m_rcScreen.height();
        EXPECT_LE(std::abs(at.m_rcFrame.center().x() - at.m_rcScreen.center().x()), 2);
        EXPECT_LE(std::abs(at.m_rcFrame.center().y() - at.m_rcScreen.center().y()), 2);
        // No smaller than it must be: half a point more would not fit.
        const bool bFitsAsIs = dPoints == 9.0;
        if (bFitsAsIs) {
            EXPECT_EQ(at.m_dFontPoints, dPoints);
        } else {
            EXPECT_LT(at.m_dFontPoints, dPoints);
            EXPECT_GE(at.m_dFontPoints, CDialogBuilder::MIN_FONT_POINTS);
            QFont larger = QApplication::font();
            larger.setPointSizeF(at.m_dFontPoints + 0.5);
            const QSize sizeLarger(CDialogBuilder::UnitsToPixelsX(340, larger),
                                   CDialogBuilder::UnitsToPixelsY(246, larger));
            EXPECT_TRUE(sizeLarger.width() > at.m_rcScreen.width() - 8 ||
                        sizeLarger.height() > at.m_rcScreen.height() - 30);
        }
        EXPECT_NEAR(at.m_nCaptionPixels, at.m_nBodyPixels * 16.0 / 11.0, 1.0);
    }
}

// The screens of a netbook (1024 x 600) and a smaller one still: with a large font the window
// shrinks onto the first; on the second it would not fit even at 6 points, where no control
// would be whole: it keeps the smallest font that holds them and scrolls, its title bar on the
// screen. Runs in quarvel_small_screens, on those two offscreen screens.
TEST_F(QuarvelDlgTest, SmallScreenKeepsTheTitleBarOnIt) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() != 2 || screens[0]->geometry() != QRect(0, 0, 1024, 600))
        GTEST_SKIP() << "needs the screens of small-screens.json";
    const struct {
        int m_nScreen;
        double m_dPoints;
        bool m_bScrolls;
    } cases[] = {{0, 14.0, false}, {0, 9.0, false}, {1, 9.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.m_nScreen) + " " + std::to_string(c.m_dPoints));
        QCursor::setPos(screens[c.m_nScreen]->geometry().center());
        const CPlacement at = PlaceWithFont(m_pTaskSet.get(), c.m_dPoints);
        EXPECT_EQ(at.m_rcScreen, screens[c.m_nScreen]->availableGeometry());
        EXPECT_TRUE(at.m_rcScreen.contains(at.m_rcFrame))
            << at.m_rcFrame.x() << "," << at.m_rcFrame.y() << " " << at.m_rcFrame.width() << "x"
            << at.m_rcFrame.height();
        // The title bar: the frame's top edge down to the window's inside, and its left end.
        EXPECT_GE(at.m_rcFrame.top(), at.m_rcScreen.top());
        EXPECT_GE(at.m_rcFrame.left(), at.m_rcScreen.left());
        EXPECT_LE(at.m_rcWindow.top(), at.m_rcScreen.bottom());
        if (c.m_dPoints == 14.0) {
            EXPECT_LT(at.m_dFontPoints, 14.0);
        }
        EXPECT_EQ(at.m_bScrolls, c.m_bScrolls);
        if (c.m_bScrolls) {
            // Half a point less would cut a control.
            QFont smaller = QApplication::font();
            smaller.setPointSizeF(at.m_dFontPoints - 0.5);
            bool bHolds = true;
            for (const int nID : GetDlgTemplateIDs())
                bHolds = bHolds && CDialogBuilder::HoldsControls(GetDlgTemplate(nID), smaller);
            EXPECT_FALSE(bHolds);
            EXPECT_GT(at.m_dFontPoints, CDialogBuilder::MIN_FONT_POINTS);
        }
    }
    QCursor::setPos(screens[0]->geometry().center());
}

// After a task the window says in a line of its own what was written and where, as the
// terminal's last line does, with a link that opens the folder; a join says which list it was
// checked against. The line stays until the next task starts. A user who had gone to another
// window meanwhile is told by the desktop too.
TEST_F(QuarvelDlgTest, TheDoneLineSaysWhatWasWrittenAndWhere) {
    CRecordingNotifier notifier;
    std::vector<QUrl> opened;
    Dlg().SetFolderOpener([&](const QUrl& url) { opened.push_back(url); });
    const std::string strSource = m_dir.WriteRandom("film.bin", 2 * FLOPPY + 1000, 7);
    EXPECT_TRUE(Dlg().GetDoneLine()->text().isEmpty());

    Dlg().GetDivideGeneralPage()->SetFile(strSource);
    QTest::mouseClick(
        PageItem<QCheckBox>(Tab(TaskAction::Divide), 1, CDivideAdvancedPage::IDC_CREATE_CHECKSUMS),
        Qt::LeftButton);
    ASSERT_TRUE(RunTask());
    const QLabel* pDone = Dlg().GetDoneLine();
    EXPECT_EQ(pDone->accessibleName().toStdString(),
              "film.bin: 3 parts of 1.4 MiB in " + m_dir.Path());
    EXPECT_TRUE(pDone->isVisible());
    EXPECT_TRUE(pDone->text().contains(QString::fromUtf8(LoadText(IDS_OPEN_FOLDER))));
    const QString strHref =
        QUrl::fromLocalFile(QString::fromStdString(m_dir.Path())).toString().toHtmlEscaped();
    EXPECT_TRUE(pDone->text().contains(QStringLiteral("href=\"") + strHref + QLatin1Char('"')))
        << pDone->text().toStdString();
    emit Dlg().GetDoneLine()->linkActivated(
        QUrl::fromLocalFile(QString::fromStdString(m_dir.Path())).toString());
    EXPECT_EQ(opened, std::vector<QUrl>{QUrl::fromLocalFile(QString::fromStdString(m_dir.Path()))});

    // The join back, while the user is in another window: the replace question is answered
    // there, and the end comes as a notification as well.
    QWidget other;
    other.show();
    m_boxes.Answer({Answer::Yes});
    m_boxes.m_fnOnShow = [&](const CScriptedMessageBoxes::CBox&) {
        // The next task has started: the last one's line is gone.
        EXPECT_TRUE(Dlg().GetDoneLine()->text().isEmpty());
        QApplication::setActiveWindow(&other);
    };
    ClickBand(Dlg().GetTaskBar(), TaskAction::Join);
    DropFiles(&Dlg(), {m_dir / "film.bin.001", m_dir / "film.bin.002", m_dir / "film.bin.003"});
    ASSERT_TRUE(RunTask());
    ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
    const std::string strJoined =
        "film.bin joined from 3 parts in " + m_dir.Path() + ", checked against film.bin.sha256";
    EXPECT_EQ(pDone->accessibleName().toStdString(), strJoined);
    EXPECT_EQ(notifier.m_notes, std::vector<std::string>{"File Quarvel: " + strJoined});
}

// What a run did not do has its line too: the files of an earlier divide that were kept.
TEST_F(QuarvelDlgTest, TheDoneLineTellsOfLeftoversKept) {
    const std::string strSource = m_dir.WriteRandom("film.bin", FLOPPY + 10, 3);
    m_dir.Write("film.bin.003", "earlier");
    Dlg().GetDivideGeneralPage()->SetFile(strSource);
    m_boxes.Answer({Answer::No});
    ASSERT_TRUE(RunTask());
    ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes.m_boxes[0].m_strCaption, "Confirm File Delete");
    const std::string strLine = Dlg().GetDoneLine()->accessibleName().toStdString();
    EXPECT_NE(strLine.find("film.bin: 2 parts of 1.4 MiB in "), std::string::npos) << strLine;
    EXPECT_NE(strLine.find("\nWarning: files of an earlier divide were kept beside the parts: "
                           "film.bin.003."),
              std::string::npos)
        << "[" << strLine << "]";
    EXPECT_EQ(CTempDir::Read(m_dir / "film.bin.003"), "earlier");
}

// One part dropped on Join brings its set; the list beside it decides what is joined, and the
// line says what it left out and which hidden file of a stopped join it removed.
TEST_F(QuarvelDlgTest, TheDoneLineTellsOfAJoinsLeftOutFiles) {
    const std::string strFirst = "first part ", strSecond = "second";
    m_dir.Write("x.bin.001", strFirst);
    m_dir.Write("x.bin.002", strSecond);
    m_dir.Write("x.bin.000", "a stray file");
    m_dir.Write("x.bin.sha256",
                CChecksumList::Line(CSha256::Of(strFirst), "x.bin.001") +
                    CChecksumList::Line(CSha256::Of(strSecond), "x.bin.002") +
                    CChecksumList::Line(CSha256::Of(strFirst + strSecond), "x.bin"));
    const std::string strLeft = m_dir.Write(".x.bin.joining", "left by a killed run");
    ClickBand(Dlg().GetTaskBar(), TaskAction::Join);
    DropFiles(&Dlg(), {m_dir / "x.bin.002"});
    EXPECT_EQ(
        Dlg().GetJoinGeneralPage()->GetParts(),
        (std::vector<std::string>{m_dir / "x.bin.000", m_dir / "x.bin.001", m_dir / "x.bin.002"}));
    ASSERT_TRUE(RunTask());
    EXPECT_TRUE(m_boxes.m_boxes.empty());
    EXPECT_EQ(CTempDir::Read(m_dir / "x.bin"), strFirst + strSecond);
    const std::string strLine = Dlg().GetDoneLine()->accessibleName().toStdString();
    EXPECT_NE(strLine.find("x.bin joined from 2 parts in " + m_dir.Path() +
                           ", checked against x.bin.sha256; not in the list, so not joined: "
                           "x.bin.000"),
              std::string::npos)
        << strLine;
    EXPECT_NE(strLine.find("\nNote: " + strLeft +
                           ", left by an earlier join that was stopped, was removed."),
              std::string::npos)
        << strLine;
    EXPECT_FALSE(CTempDir::Exists(strLeft));
}
