// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/ProgressDlg.h"
#include "operations/Progress.h"
#include "support/FaultFileServices.h"
#include "support/OperationFixture.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"
#include "task/WindowRunner.h"
#include "text/Resource.h"
#include "text/StringTable.h"
#include "window/TaskDoneHandler.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

// Long enough for any real run; reaching it means the worker never reported back.
constexpr int GIVE_UP_MS = 60000;

// The main dialog's part: counts the calls, remembers how many boxes had been shown by then,
// and may delete the dialog as the main dialog does.
class CDoneRecorder : public ITaskDoneHandler {
public:
    void OnTaskDone(CProgressDlg* pDlg) override {
        ++m_nCalls;
        m_nBoxesBefore = m_pBoxes ? m_pBoxes->m_boxes.size() : 0;
        if (m_bDelete)
            delete pDlg;
        m_loop.quit();
    }
    // Runs the GUI thread until the handler has been called.
    bool Wait() {
        bool bGaveUp = false;
        QTimer::singleShot(GIVE_UP_MS, &m_loop, [&] {
            bGaveUp = true;
            m_loop.quit();
        });
        if (m_nCalls == 0)
            m_loop.exec();
        // Anything still queued after Told::TaskDone would be a second call.
        QCoreApplication::processEvents();
        return !bGaveUp;
    }

    int m_nCalls = 0;
    std::size_t m_nBoxesBefore = 0;
    bool m_bDelete = false;
    CScriptedMessageBoxes* m_pBoxes = nullptr;
    QEventLoop m_loop;
};

// A label's text as one line: the file line breaks a long path by line ends alone.
std::string Visible(const QLabel* pLabel) {
    return pLabel->text().remove(QLatin1Char('\n')).toStdString();
}

class ProgressDlgTest : public COperationFixture {};

// The labels in template order: "File:", the file line, the progress line.
QLabel* LabelAt(CProgressDlg& dlg, int nIndex) {
    return dlg.findChildren<QLabel*>().at(nIndex);
}

// The worker's messages of a real run, recorded, then fed to the dialog one by one: each is
// applied as it arrives and the lines read what the user should see.
struct CFedCase {
    const char* m_pszName;
    TaskAction m_action;
    const char* m_pszTitle;
    std::vector<std::string> m_expectedLines;
    int m_nLastPos;
};

void PrintTo(const CFedCase& c, std::ostream* pOut) {
    *pOut << c.m_pszName;
}

class ProgressDlgFedTest : public ProgressDlgTest,
                           public ::testing::WithParamInterface<CFedCase> {};

TEST_P(ProgressDlgFedTest, ShowsEachMessageOfARealRun) {
    const CFedCase& c = GetParam();
    if (c.m_action == TaskAction::Divide) {
        SetUpDivide(m_dir.WriteRandom("film.avi", 6500));
        Divide().SetPartSize(1000);
        Divide().m_bCreateBatch = true;
    } else {
        SetUpJoin({m_dir.WriteRandom("a", 40000, 1), m_dir.WriteRandom("b", 3000, 2)});
    }
    ASSERT_EQ(Run(), 0u);

    CProgressDlg dlg(&m_taskSet);
    EXPECT_EQ(dlg.windowTitle().toStdString(), c.m_pszTitle);
    EXPECT_EQ(Visible(LabelAt(dlg, 1)), "");
    EXPECT_EQ(Visible(LabelAt(dlg, 2)), "");
    EXPECT_EQ(dlg.GetProgressPos(), 0);

    std::vector<std::string> lines;
    int nLastPos = 0;
    for (const auto& posted : Wnd().m_told) {
        if (posted.m_call == Told::TaskDone)
            continue;
        CRecordingWnd::Replay(posted, dlg);
        QCoreApplication::sendPostedEvents(&dlg);
        if (posted.m_call == Told::PositionMoved) {
            EXPECT_EQ(dlg.GetProgressPos(), static_cast<int>(posted.m_value));
            EXPECT_GE(dlg.GetProgressPos(), nLastPos);
            nLastPos = dlg.GetProgressPos();
        } else if (posted.m_call == Told::PartBytesDone) {
            // The window's bar moves by whole files: the bytes within one change nothing.
            EXPECT_EQ(dlg.GetProgressPos(), nLastPos);
            EXPECT_EQ(Visible(LabelAt(dlg, 2)), lines.empty() ? "" : lines.back());
        } else {
            lines.push_back(Visible(LabelAt(dlg, 2)));
            EXPECT_EQ(dlg.GetProgressText(), lines.back());
        }
    }
    EXPECT_EQ(lines, c.m_expectedLines);
    EXPECT_EQ(nLastPos, c.m_nLastPos);
    // The bar empties again at position 0.
    dlg.PositionMoved(0);
    QCoreApplication::sendPostedEvents(&dlg);
    EXPECT_EQ(dlg.GetProgressPos(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ProgressDlgFedTest,
    ::testing::Values(CFedCase{"Divide",
                               TaskAction::Divide,
                               "Dividing...",
                               {"Dividing part 1 of 7...", "Dividing part 2 of 7...",
                                "Dividing part 3 of 7...", "Dividing part 4 of 7...",
                                "Dividing part 5 of 7...", "Dividing part 6 of 7...",
                                "Dividing part 7 of 7...", "Creating batch file..."},
                               PROGRESS_RANGE},
                      CFedCase{"Join",
                               TaskAction::Join,
                               "Joining...",
                               {"Joining part 1 of 2...", "Joining part 2 of 2..."},
                               PROGRESS_RANGE / 2}),
    [](const auto& testInfo) { return std::string(testInfo.param.m_pszName); });

TEST_F(ProgressDlgTest, TitleOfATaskThatIsNoOperation) {
    m_taskSet.SetAction(TaskAction::NoAction);
    CProgressDlg dlg(&m_taskSet);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Error");
}

TEST_F(ProgressDlgTest, FileLineOfAJoinIsTheJoinedFile) {
    SetUpJoin({m_dir.WriteRandom("a", 10)}, "whole.bin");
    for (const std::string& strFolder : {Join().GetDestFolder(), Join().GetDestFolder() + "/"}) {
        Join().SetDestFolder(strFolder);
        CDoneRecorder done;
        CProgressDlg dlg(&m_taskSet);
        dlg.StartTask(&done);
        EXPECT_EQ(dlg.GetFileText(), m_dir.Path() + "/out/whole.bin");
        EXPECT_EQ(Visible(LabelAt(dlg, 1)), m_dir.Path() + "/out/whole.bin");
        ASSERT_TRUE(done.Wait());
        EXPECT_EQ(done.m_nCalls, 1);
        std::filesystem::remove(m_dir.Path() + "/out/whole.bin");
    }
}

// A path too long for the file line, with blanks and without: the file name stays whole on the
// two lines, at any font size, and the folders next to it give way.
TEST_F(ProgressDlgTest, FileLineKeepsTheFileNameWholeAtAnyFontSize) {
    const std::string strName = "holiday-2024.mp4";
    const std::string strBlanks = "Videos of the family/Summer holidays in the mountains/";
    const std::string strNoBlanks = "Videos_of_the_family/Summer_holidays_in_the_mountains/";
    const QFont fontBefore = QApplication::font();
    for (const std::string& strFolders : {strBlanks, strNoBlanks}) {
        const std::string strFolder = strFolders + "2024/a_folder_with_a_rather_long_name_too";
        std::filesystem::create_directories(m_dir / strFolder);
        const std::string strSource = m_dir.WriteRandom(strFolder + "/" + strName, 100);
        for (const int nPoints : {7, 9, 14, 24}) {
            SCOPED_TRACE(strSource + " at " + std::to_string(nPoints));
            QFont font = fontBefore;
            font.setPointSize(nPoints);
            QApplication::setFont(font);
            CTaskSet taskSet{CTaskChoices()};
            taskSet.GetDivideOpt()->GetFileList()->Add(strSource);
            taskSet.GetDivideOpt()->SetDestFolder(
                m_dir.MakeFolder("out-" + std::to_string(nPoints) + "-" + strFolders.substr(6, 1)));
            CDoneRecorder done;
            CProgressDlg dlg(&taskSet);
            dlg.StartTask(&done);
            const QLabel* pLine = LabelAt(dlg, 1);
            const QFontMetrics fm(pLine->font());
            const QStringList lines = pLine->text().split(QLatin1Char('\n'));
            EXPECT_LE(lines.size(), 2);
            EXPECT_LE(lines.size() * fm.lineSpacing(), pLine->contentsRect().height());
            for (const QString& strLine : lines)
                EXPECT_LE(fm.horizontalAdvance(strLine), pLine->contentsRect().width());
            const std::string strShown = Visible(pLine);
            EXPECT_NE(strShown.find("/\xE2\x80\xA6/" + strName), std::string::npos) << strShown;
            EXPECT_EQ(strShown.substr(0, 5), m_dir.Path().substr(0, 5));
            EXPECT_EQ(pLine->toolTip().toStdString(), strSource);
            ASSERT_TRUE(done.Wait());
        }
    }
    QApplication::setFont(fontBefore);
}

// A real divide whose third part exists already: the worker asks on the GUI thread, over the
// progress dialog, and waits; keys and the close command meanwhile change nothing.
TEST_F(ProgressDlgTest, ReplaceQuestionIsAnsweredWhileTheWorkerWaits) {
    const std::string strSource = m_dir.WriteRandom("film.avi", 6500, 7);
    SetUpDivide(strSource);
    Divide().SetPartSize(1000);
    const std::string strOldPart = m_dir.Write("out/film.avi.003", "old");

    CScriptedMessageBoxes boxes({Answer::Yes});
    CDoneRecorder done;
    done.m_pBoxes = &boxes;
    auto* pDlg = new CProgressDlg(&m_taskSet);
    pDlg->Create();
    EXPECT_TRUE(pDlg->isVisible());

    std::vector<std::pair<int, std::string>> seen;
    QObject::connect(pDlg->findChild<QProgressBar*>(), &QProgressBar::valueChanged,
                     [&](int nPos) { seen.emplace_back(nPos, pDlg->GetProgressText()); });
    boxes.m_fnOnShow = [&](const CScriptedMessageBoxes::CBox& box) {
        EXPECT_TRUE(box.m_bOnGuiThread);
        EXPECT_EQ(box.m_pOwner, pDlg);
        // A divide's own parts: Yes, Yes to All and No, Yes the default.
        EXPECT_EQ(box.m_style, (CBoxStyle{BoxButtons::YesAllNo, BoxIcon::Warning}));
        // Everything posted before the question has been applied, and the worker has not
        // gone on.
        EXPECT_EQ(pDlg->GetProgressText(), "Dividing part 3 of 7...");
        EXPECT_EQ(CTempDir::Read(strOldPart), "old");
        // Keys other than Escape do nothing on the window itself.
        for (const auto key : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Space})
            QTest::keyClick(pDlg, key);
        EXPECT_TRUE(pDlg->isVisible());
    };
    pDlg->StartTask(&done);
    EXPECT_EQ(Visible(LabelAt(*pDlg, 1)), strSource);
    ASSERT_TRUE(done.Wait());

    EXPECT_EQ(done.m_nCalls, 1);
    ASSERT_EQ(boxes.m_boxes.size(), 1u);
    EXPECT_EQ(boxes.m_boxes[0].m_strText,
              strOldPart + " already exists.\nDo you want to replace it?");
    EXPECT_TRUE(pDlg->isVisible());
    EXPECT_EQ(pDlg->result(), 0);
    EXPECT_EQ(CTempDir::Read(strOldPart), CTempDir::Read(strSource).substr(2000, 1000));
    EXPECT_EQ(pDlg->GetProgressPos(), PROGRESS_RANGE);
    // One position a part, each shown with its own part's line.
    ASSERT_EQ(seen.size(), 7u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (i > 0) {
            EXPECT_GT(seen[i].first, seen[i - 1].first);
        }
        EXPECT_EQ(seen[i].second, "Dividing part " + std::to_string(i + 1) + " of 7...");
    }
    delete pDlg;
}

// A failure's error box comes over the dialog, then the done handler, once; the handler
// deletes the dialog, as the main dialog does.
TEST_F(ProgressDlgTest, DoneHandlerIsCalledOnceAfterTheErrorBox) {
    const std::string strSource = m_dir.WriteRandom("film.avi", 2500);
    SetUpDivide(strSource);
    Divide().SetPartSize(1000);
    // Gone after the task was set up: the source cannot be opened.
    std::filesystem::remove(strSource);

    CScriptedMessageBoxes boxes;
    CDoneRecorder done;
    done.m_pBoxes = &boxes;
    done.m_bDelete = true;
    QPointer<CProgressDlg> pDlg = new CProgressDlg(&m_taskSet);
    pDlg->Create();
    pDlg->StartTask(&done);
    ASSERT_TRUE(done.Wait());

    EXPECT_EQ(done.m_nCalls, 1);
    EXPECT_TRUE(pDlg.isNull());
    ASSERT_EQ(boxes.m_boxes.size(), 1u);
    EXPECT_EQ(done.m_nBoxesBefore, 1u);
    const auto& error = boxes.m_boxes[0];
    EXPECT_EQ(error.m_strText, LoadText(IDS_ERR_SOURCE_OPEN));
    EXPECT_EQ(error.m_strCaption, "Error");
    EXPECT_EQ(error.m_style, (CBoxStyle{BoxButtons::Ok, BoxIcon::Error}));
    EXPECT_TRUE(error.m_bOnGuiThread);
    EXPECT_NE(error.m_pOwner, nullptr);
}

// No to the replace question, and Cancel of the disk-full question, end the run as the user
// chose: no error box follows, and the run says it was stopped by the user. A join's file may
// be anybody's: its question has No as its default.
TEST_F(ProgressDlgTest, NoAndCancelEndTheRunQuietly) {
    const struct {
        const char* m_pszName;
        bool m_bJoin;
        bool m_bDiskFull;
        Answer m_answer;
    } cases[] = {
        {"divide, No", false, false, Answer::No},
        {"join, No", true, false, Answer::No},
        {"divide, disk full, Cancel", false, true, Answer::Cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pszName);
        CTempDir dir;
        CTaskSet taskSet{CTaskChoices()};
        std::string strKept;
        if (c.m_bJoin) {
            taskSet.SetAction(TaskAction::Join);
            CJoinOpt& join = *taskSet.GetJoinOpt();
            join.GetFileList()->Add(dir.WriteRandom("a.001", 300, 1));
            join.GetFileList()->Add(dir.WriteRandom("a.002", 300, 2));
            join.SetJoinedName("a");
            join.SetDestFolder(dir.Path());
            strKept = dir.Write("a", "mine");
        } else {
            CDivideOpt& divide = *taskSet.GetDivideOpt();
            divide.GetFileList()->Add(dir.WriteRandom("film.avi", 2500));
            divide.SetPartSize(1000);
            divide.SetDestFolder(dir.Path());
            if (!c.m_bDiskFull)
                strKept = dir.Write("film.avi.002", "old");
        }
        CFaultFileServices faults(taskSet);
        if (c.m_bDiskFull)
            faults.m_freeSpace = {10};
        CScriptedMessageBoxes boxes({c.m_answer});
        CDoneRecorder done;
        done.m_pBoxes = &boxes;
        CProgressDlg dlg(&taskSet);
        dlg.Create();
        dlg.StartTask(&done);
        ASSERT_TRUE(done.Wait());
        ASSERT_EQ(boxes.m_boxes.size(), 1u) << boxes.m_boxes.back().m_strText;
        if (!c.m_bDiskFull) {
            EXPECT_EQ(boxes.m_boxes[0].m_style.m_buttons, BoxButtons::YesAllNo);
            EXPECT_EQ(boxes.m_boxes[0].m_style.m_bSafeDefault, c.m_bJoin);
            EXPECT_EQ(CTempDir::Read(strKept), c.m_bJoin ? "mine" : "old");
        }
        EXPECT_EQ(dlg.GetResult(), static_cast<ErrorNumber>(IDS_ERR_ABORTED));
        EXPECT_TRUE(dlg.WasStoppedByUser());
    }
}

// Yes to All answers the run's later replace questions: a divide over five old parts asks once
// and replaces them all.
TEST_F(ProgressDlgTest, YesToAllAsksOnce) {
    const std::string strSource = m_dir.WriteRandom("film.avi", 5000, 3);
    SetUpDivide(strSource);
    Divide().SetPartSize(1000);
    for (const char* pszPart : {".001", ".002", ".003", ".004", ".005"})
        m_dir.Write(std::string("out/film.avi") + pszPart, "old");
    CScriptedMessageBoxes boxes({Answer::YesToAll});
    CDoneRecorder done;
    done.m_pBoxes = &boxes;
    CProgressDlg dlg(&m_taskSet);
    dlg.Create();
    dlg.StartTask(&done);
    ASSERT_TRUE(done.Wait());
    EXPECT_EQ(boxes.m_boxes.size(), 1u);
    EXPECT_EQ(dlg.GetResult(), 0u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(CTempDir::Read(m_dir.Path() + "/out/film.avi.00" + std::to_string(i + 1)),
                  CTempDir::Read(strSource).substr(static_cast<std::size_t>(i) * 1000, 1000));
    EXPECT_FALSE(dlg.WasStoppedByUser());
}

// The error box keeps its text and shows the file and the system's reason as its detail.
TEST_F(ProgressDlgTest, ErrorBoxShowsThePathAndTheReasonAsDetail) {
    SetUpDivide(m_dir.WriteRandom("film.avi", 2500));
    Divide().SetPartSize(1000);
    CFaultFileServices files(m_taskSet);
    files.m_nFailWriteAfter = 1500;

    CScriptedMessageBoxes boxes;
    CDoneRecorder done;
    done.m_bDelete = true;
    QPointer<CProgressDlg> pDlg = new CProgressDlg(&m_taskSet);
    pDlg->Create();
    pDlg->StartTask(&done);
    ASSERT_TRUE(done.Wait());

    ASSERT_EQ(boxes.m_boxes.size(), 1u);
    const auto& error = boxes.m_boxes[0];
    EXPECT_EQ(error.m_strText, "An error occurred during the operation.");
    EXPECT_EQ(error.m_strDetail, Out("film.avi.002") + ": No space left on device");
    EXPECT_EQ(error.m_style, (CBoxStyle{BoxButtons::Ok, BoxIcon::Error}));
    EXPECT_TRUE(error.m_bOnGuiThread);
}

} // namespace

namespace {

// The program's interrupt, which comes here as the deletes begin.
class CInterruptAtDeletes : public IRunInterrupt {
public:
    bool IsSet() const override { return m_bSet; }
    int GetWakeFd() const override { return -1; }
    void LetFinish() override {
        m_bFinishing = true;
        m_bSet = true;
    }
    std::atomic<bool> m_bSet{false};
    std::atomic<bool> m_bFinishing{false};
};

} // namespace

// Done is done in the window too: an interrupt once the original's delete has begun lets the
// run finish, and it succeeds without a box.
TEST_F(ProgressDlgTest, AnInterruptAtTheDeletesLetsThemFinish) {
    const std::string strSource = m_dir.WriteRandom("film.avi", 2500);
    SetUpDivide(strSource);
    Divide().SetPartSize(1000);
    Divide().m_bDeleteOriginals = true;
    CScriptedMessageBoxes boxes;
    CInterruptAtDeletes interrupt;
    CDoneRecorder done;
    CProgressDlg dlg(&m_taskSet, &interrupt);
    dlg.Create();
    dlg.StartTask(&done);
    ASSERT_TRUE(done.Wait());
    EXPECT_TRUE(interrupt.m_bFinishing);
    EXPECT_EQ(dlg.GetResult(), 0);
    EXPECT_TRUE(boxes.m_boxes.empty());
    EXPECT_FALSE(std::filesystem::exists(strSource));
    EXPECT_EQ(CTempDir::List(m_dir / "out"),
              (std::vector<std::string>{"film.avi.001", "film.avi.002", "film.avi.003"}));
}

namespace {

// The ways a user cancels the progress window.
enum class CancelBy { Button, Escape, CloseBox };

void CancelThe(CProgressDlg& dlg, CancelBy way) {
    switch (way) {
    case CancelBy::Button:
        QTest::mouseClick(dlg.findChild<QPushButton*>(), Qt::LeftButton);
        break;
    case CancelBy::Escape:
        QTest::keyClick(&dlg, Qt::Key_Escape);
        break;
    case CancelBy::CloseBox:
        dlg.close();
        break;
    }
}

} // namespace

// Cancel, Escape and the close box stop a join as an interrupt does: while a question is up
// (the disk is full, and the script would retry), the run ends at once, leaves nothing, and no
// error box follows.
TEST_F(ProgressDlgTest, CancelEscapeAndTheCloseBoxStopTheRunAndLeaveNothing) {
    for (const CancelBy way : {CancelBy::Button, CancelBy::Escape, CancelBy::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(way));
        CTempDir dir;
        CTaskSet taskSet{CTaskChoices()};
        taskSet.SetAction(TaskAction::Join);
        CJoinOpt& join = *taskSet.GetJoinOpt();
        join.GetFileList()->Add(dir.WriteRandom("a.001", 3000, 1));
        join.GetFileList()->Add(dir.WriteRandom("a.002", 3000, 2));
        join.SetJoinedName("a");
        join.SetDestFolder(dir.MakeFolder("out"));
        CFaultFileServices faults(taskSet);
        faults.m_freeSpace = {10};
        CScriptedMessageBoxes boxes({Answer::Retry, Answer::Retry});
        CDoneRecorder done;
        done.m_pBoxes = &boxes;
        CProgressDlg dlg(&taskSet);
        dlg.Create();
        EXPECT_NE(dlg.windowFlags() & Qt::WindowCloseButtonHint, 0);
        boxes.m_fnOnShow = [&](const CScriptedMessageBoxes::CBox&) {
            CancelThe(dlg, way);
            EXPECT_EQ(dlg.GetProgressText(), LoadText(IDS_PROGRESS_STOPPING));
        };
        dlg.StartTask(&done);
        ASSERT_TRUE(done.Wait());
        EXPECT_EQ(boxes.m_boxes.size(), 1u);
        EXPECT_EQ(dlg.GetResult(), static_cast<ErrorNumber>(IDS_ERR_ABORTED));
        EXPECT_TRUE(dlg.WasStoppedByUser());
        EXPECT_TRUE(CTempDir::List(dir / "out").empty());
    }
}

// Once the deletes of the originals have begun, Cancel lets them end and says so: the run
// succeeds whole.
TEST_F(ProgressDlgTest, CancelDuringTheDeletesLetsThemFinishAndSaysSo) {
    const std::string strSource = m_dir.WriteRandom("film.avi", 2500);
    SetUpDivide(strSource);
    Divide().SetPartSize(1000);
    Divide().m_bDeleteOriginals = 1;
    CFaultFileServices faults(m_taskSet);
    CScriptedMessageBoxes boxes;
    CDoneRecorder done;
    CProgressDlg dlg(&m_taskSet);
    std::string strSaid;
    faults.m_onDelete = [&](const std::string&) {
        QMetaObject::invokeMethod(
            &dlg,
            [&] {
                dlg.Cancel();
                strSaid = dlg.GetProgressText();
            },
            Qt::BlockingQueuedConnection);
    };
    dlg.Create();
    dlg.StartTask(&done);
    ASSERT_TRUE(done.Wait());
    EXPECT_EQ(strSaid, LoadText(IDS_PROGRESS_FINISHING_DELETES));
    EXPECT_EQ(dlg.GetResult(), 0u);
    EXPECT_TRUE(boxes.m_boxes.empty());
    EXPECT_FALSE(dlg.WasStoppedByUser());
    EXPECT_TRUE(dlg.ReachedLastStep());
    EXPECT_FALSE(std::filesystem::exists(strSource));
}

// The window tells the bytes done of the total as the terminal does, and a join's bar moves
// within each part, not only from one part to the next.
TEST_F(ProgressDlgTest, FiguresAndABarThatMovesWithinAPart) {
    // Larger than the spans a join copies in one go.
    constexpr std::size_t PART = 20u << 20;
    SetUpJoin({m_dir.WriteRandom("a.001", PART, 1), m_dir.WriteRandom("a.002", PART, 2)}, "a");
    CScriptedMessageBoxes boxes;
    CDoneRecorder done;
    CProgressDlg dlg(&m_taskSet);
    std::vector<int> positions;
    QObject::connect(dlg.findChild<QProgressBar*>(), &QProgressBar::valueChanged,
                     [&](int nPos) { positions.push_back(nPos); });
    dlg.Create();
    dlg.StartTask(&done);
    ASSERT_TRUE(done.Wait());
    ASSERT_EQ(dlg.GetResult(), 0u);
    EXPECT_EQ(dlg.GetFiguresText().toStdString().substr(0, 23), "40.0 MiB of 40.0 MiB");
    EXPECT_EQ(dlg.GetProgressPos(), PROGRESS_RANGE);
    // Somewhere inside the first part and inside the second.
    const auto inside = [&](int nLow, int nHigh) {
        return std::any_of(positions.begin(), positions.end(),
                           [&](int n) { return n > nLow && n < nHigh; });
    };
    EXPECT_TRUE(inside(0, PROGRESS_RANGE / 2));
    EXPECT_TRUE(inside(PROGRESS_RANGE / 2, PROGRESS_RANGE));
}
