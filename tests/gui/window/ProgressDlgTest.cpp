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
        EXPECT_EQ(box.m_style, (CBoxStyle{BoxButtons::YesNo, BoxIcon::Warning}));
        // Everything posted before the question has been applied, and the worker has not
        // gone on.
        EXPECT_EQ(pDlg->GetProgressText(), "Dividing part 3 of 7...");
        EXPECT_EQ(CTempDir::Read(strOldPart), "old");
        for (const auto key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Space})
            QTest::keyClick(pDlg, key);
        EXPECT_FALSE(pDlg->close());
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

// Answering No aborts: the error box comes over the dialog, then the done handler, once; the
// handler deletes the dialog, as the main dialog does.
TEST_F(ProgressDlgTest, DoneHandlerIsCalledOnceAfterTheErrorBox) {
    SetUpDivide(m_dir.WriteRandom("film.avi", 2500));
    Divide().SetPartSize(1000);
    m_dir.Write("out/film.avi.002", "old");

    CScriptedMessageBoxes boxes({Answer::No});
    CDoneRecorder done;
    done.m_pBoxes = &boxes;
    done.m_bDelete = true;
    QPointer<CProgressDlg> pDlg = new CProgressDlg(&m_taskSet);
    pDlg->Create();
    pDlg->StartTask(&done);
    ASSERT_TRUE(done.Wait());

    EXPECT_EQ(done.m_nCalls, 1);
    EXPECT_TRUE(pDlg.isNull());
    ASSERT_EQ(boxes.m_boxes.size(), 2u);
    EXPECT_EQ(done.m_nBoxesBefore, 2u);
    const auto& error = boxes.m_boxes[1];
    EXPECT_EQ(error.m_strText, "The operation was aborted by the user.");
    EXPECT_EQ(error.m_strCaption, "Error");
    EXPECT_EQ(error.m_style, (CBoxStyle{BoxButtons::Ok, BoxIcon::Warning}));
    EXPECT_TRUE(error.m_bOnGuiThread);
    EXPECT_NE(error.m_pOwner, nullptr);
    EXPECT_EQ(error.m_pOwner, boxes.m_boxes[0].m_pOwner);
    EXPECT_EQ(CTempDir::Read(m_dir.Path() + "/out/film.avi.002"), "old");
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

// Answering No to the leftovers question keeps them, and the window says so, as the terminal
// does, before the run ends.
TEST_F(ProgressDlgTest, LeftoversKeptAreShown) {
    SetUpDivide(m_dir.WriteRandom("film.avi", 2500));
    Divide().SetPartSize(1000);
    m_dir.Write("out/film.avi.004", "old");
    m_dir.Write("out/film.avi.005", "old");

    CScriptedMessageBoxes boxes({Answer::No});
    CDoneRecorder done;
    done.m_pBoxes = &boxes;
    auto* pDlg = new CProgressDlg(&m_taskSet);
    pDlg->Create();
    pDlg->StartTask(&done);
    ASSERT_TRUE(done.Wait());

    ASSERT_EQ(boxes.m_boxes.size(), 2u);
    EXPECT_EQ(done.m_nBoxesBefore, 2u);
    EXPECT_EQ(boxes.m_boxes[1].m_strText, "Files of an earlier divide were kept beside the parts: "
                                          "film.avi.004, film.avi.005. They do not belong to the "
                                          "new parts.");
    EXPECT_EQ(boxes.m_boxes[1].m_style, (CBoxStyle{BoxButtons::Ok, BoxIcon::Warning}));
    EXPECT_EQ(CTempDir::Read(m_dir / "out/film.avi.005"), "old");
    delete pDlg;
}
