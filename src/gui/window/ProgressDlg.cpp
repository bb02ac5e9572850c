// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/ProgressDlg.h"

#include "operations/Progress.h"
#include "operations/RunTask.h"
#include "res/ControlIDs.h"
#include "task/PartName.h"
#include "task/TaskSet.h"
#include "task/WindowRunner.h"
#include "text/Resource.h"
#include "text/StringTable.h"
#include "widgets/MessageBox.h"
#include "widgets/PathText.h"
#include "window/TaskDoneHandler.h"

#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#include <chrono>

namespace {

using enum ProgressIDs::ControlID;
// The figures are redrawn at most this often, however many spans the worker tells.
constexpr std::chrono::milliseconds FIGURES_INTERVAL{250};

// The sizes of what the task reads: the file to divide, or the parts in join order.
std::vector<std::uint64_t> ReadSizes(const CTaskSet& taskSet) {
    const bool bJoin = taskSet.GetAction() == TaskAction::Join;
    const CFileList& list =
        bJoin ? *taskSet.GetJoinOpt()->GetFileList() : *taskSet.GetDivideOpt()->GetFileList();
    std::vector<std::uint64_t> sizes;
    for (std::uint32_t i = 0; i < (bJoin ? list.GetCount() : std::min(list.GetCount(), 1u)); ++i)
        sizes.push_back(list.GetFileSize(i));
    return sizes;
}

// The file line is two text lines high.
constexpr int FILE_LINES = 2;

} // namespace

CProgressDlg::CProgressDlg(CTaskSet* pTaskSet, IRunInterrupt* pInterrupt, QWidget* pParent)
    : QDialog(pParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      CInterruptibleWnd(pInterrupt),
      m_items(
          CDialogBuilder::Build(this, GetDlgTemplate(IDD_PROGRESS), CDialogBuilder::DialogFont())),
      m_ctlProgress(m_items.Get<QProgressBar>(IDC_PROGRESS_BAR)),
      m_ctlFile(m_items.Get<QLabel>(IDC_FILE_LINE)),
      m_ctlProgressLine(m_items.Get<QLabel>(IDC_PROGRESS_LINE)),
      m_ctlFigures(m_items.Get<QLabel>(IDC_FIGURES_LINE)),
      m_ctlCancel(m_items.Get<QPushButton>(IDCANCEL)), m_pTaskSet(pTaskSet),
      m_action(pTaskSet->GetAction()), m_figures(m_action, {}) {
    setModal(false);
    setFixedSize(size());
    // The file line breaks its path itself, so that the file name never falls onto a line
    // that the control has no room for.
    m_ctlFile->setWordWrap(false);
    m_ctlProgress->setRange(0, PROGRESS_RANGE);
    m_ctlProgress->setValue(0);
    unsigned nTitle = IDS_ERROR_CAPTION;
    if (m_pTaskSet->GetAction() == TaskAction::Divide)
        nTitle = IDS_PROGRESS_DIVIDING;
    else if (m_pTaskSet->GetAction() == TaskAction::Join)
        nTitle = IDS_PROGRESS_JOINING;
    setWindowTitle(QString::fromUtf8(LoadText(nTitle)));
    PushTexts();

    connect(m_ctlCancel, &QPushButton::clicked, this, &CProgressDlg::Cancel);
    // Escape cancels, and Cancel takes Space and Enter; no other key has an effect here.
    installEventFilter(this);
    for (QWidget* pChild : findChildren<QWidget*>())
        pChild->installEventFilter(this);
}

CProgressDlg::~CProgressDlg() {
    // Telling the result is the worker's last act, so after the done handler this returns at once.
    if (m_thread.joinable())
        m_thread.join();
}

void CProgressDlg::Create() {
    if (const QScreen* pScreen = screen())
        move(pScreen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
}

void CProgressDlg::StartTask(ITaskDoneHandler* pOwner) {
    if (m_thread.joinable())
        return;
    m_action = m_pTaskSet->GetAction();
    if (m_action == TaskAction::Divide) {
        m_strFile = m_pTaskSet->GetDivideOpt()->GetFileList()->GetText(0);
    } else if (m_action == TaskAction::Join) {
        // The path the join writes, formed by the same rule as the join itself.
        const CJoinOpt* pJoinOpt = m_pTaskSet->GetJoinOpt();
        m_strFile = JoinPath(pJoinOpt->GetDestFolder(), pJoinOpt->GetJoinedName());
    }
    m_figures = CProgressFigures(m_action, ReadSizes(*m_pTaskSet));
    PushTexts();
    m_pOwner = pOwner;
    m_thread = std::thread([this] { RunTask(*this, *m_pTaskSet); });
}

// Queued calls from one thread to one receiver are delivered in the order they were made.
void CProgressDlg::PartBegins(std::uint64_t part, std::uint64_t parts) {
    Queue([this, part, parts] {
        unsigned nPrefix = 0;
        if (m_action == TaskAction::Divide)
            nPrefix = IDS_PROGRESS_DIVIDING_PART;
        else if (m_action == TaskAction::Join)
            nPrefix = IDS_PROGRESS_JOINING_PART;
        m_figures.PartBegins(part, CProgressFigures::Clock::now());
        if (m_bCancelled)
            return;
        m_strProgress = LoadText(nPrefix) + std::to_string(part) + LoadText(IDS_PROGRESS_OF) +
                        std::to_string(parts) + "...";
        PushTexts();
        PushFigures(true);
    });
}

void CProgressDlg::StepBegins(unsigned text) {
    Queue([this, text] {
        if (m_bCancelled && !m_bLastStep)
            return;
        m_strProgress = LoadText(m_bCancelled ? IDS_PROGRESS_FINISHING_DELETES : text);
        PushTexts();
    });
}

void CProgressDlg::PositionMoved(int position) {
    Queue([this, position] {
        m_figures.PositionMoved(position);
        PushFigures(false);
    });
}

void CProgressDlg::PartBytesDone(std::uint64_t bytes) {
    // A join tells its position by whole parts: the bar moves within a part by these.
    Queue([this, bytes] {
        m_figures.PartBytesDone(bytes);
        PushFigures(false);
    });
}

void CProgressDlg::TaskDone(const CTaskResult& result) {
    Queue([this, result] { OnTaskDone(result); });
}

void CProgressDlg::CheckAbort() {
    // The deletes, once begun, end first: the run then succeeded.
    if (m_bCancelled && !m_bLastStep)
        throw CError::Aborted();
    CInterruptibleWnd::CheckAbort();
}

void CProgressDlg::EnterLastStep() {
    m_bLastStep = true;
    CInterruptibleWnd::EnterLastStep();
}

void CProgressDlg::Cancel() {
    if (m_bDone || !m_thread.joinable())
        return;
    if (m_bLastStep) {
        m_strProgress = LoadText(IDS_PROGRESS_FINISHING_DELETES);
        PushTexts();
        return;
    }
    if (m_bCancelled.exchange(true))
        return;
    m_ctlCancel->setEnabled(false);
    m_strProgress = LoadText(IDS_PROGRESS_STOPPING);
    PushTexts();
    // A question on screen answers No or Cancel, as the worker's next step would stop anyway.
    CloseMessageBoxes();
}

Answer CProgressDlg::AskOnGuiThread(Question question, const std::string& text,
                                    const std::string& caption) {
    CBoxStyle style = StyleOf(question);
    if (IsInterrupted() || m_bCancelled)
        return SafeAnswer(style.m_buttons);
    if (question == Question::Replace) {
        if (m_yesToAll.count(question) != 0)
            return Answer::Yes;
        // A run may replace many files of its own. A divide's names are the parts of its file,
        // which an earlier divide left; the file a join writes may be anybody's: No is its
        // default.
        style.m_buttons = BoxButtons::YesAllNo;
        style.m_bSafeDefault = m_action == TaskAction::Join;
    }
    Answer answer = ShowMessageBox(this, text, caption, style);
    // Closed by a cancel: whatever button closed it, the run stops.
    if (m_bCancelled || IsInterrupted())
        return SafeAnswer(style.m_buttons);
    if (answer == Answer::YesToAll) {
        m_yesToAll.insert(question);
        answer = Answer::Yes;
    }
    // These answers stop the run: its end is the user's choice, not a failure.
    if ((question == Question::Replace && answer != Answer::Yes) ||
        (question == Question::DiskFull && answer != Answer::Retry))
        m_bUserStopped = true;
    return answer;
}

Answer CProgressDlg::Ask(Question question, const std::string& text, const std::string& caption) {
    // Looked at again on the GUI thread, where the interrupt and Cancel close the boxes: a
    // question asked just before either is not left waiting.
    if (QThread::currentThread() == thread())
        return AskOnGuiThread(question, text, caption);
    if (IsInterrupted() || m_bCancelled)
        return SafeAnswer(StyleOf(question).m_buttons);
    Answer answer = Answer::Cancel;
    QMetaObject::invokeMethod(
        this, [&] { return AskOnGuiThread(question, text, caption); }, Qt::BlockingQueuedConnection,
        &answer);
    return answer;
}

void CProgressDlg::ShowError(const std::string& text, const std::string& caption, BoxIcon icon,
                             const std::string& detail) {
    // An interrupted or cancelled run ends without a box: the user knows why; so does one that
    // the user's No or Cancel to a question stopped.
    const auto fnQuiet = [&] {
        return IsInterrupted() || m_bCancelled ||
               (m_bUserStopped && text == LoadText(IDS_ERR_ABORTED));
    };
    const auto fnShow = [&] {
        if (!fnQuiet())
            ShowMessageBox(this, text, caption, CBoxStyle{BoxButtons::Ok, icon}, detail);
    };
    if (QThread::currentThread() == thread()) {
        fnShow();
        return;
    }
    if (!fnQuiet())
        QMetaObject::invokeMethod(this, fnShow, Qt::BlockingQueuedConnection);
}

QString CProgressDlg::GetFiguresText() const {
    return m_ctlFigures->text();
}

void CProgressDlg::PushFigures(bool bForce) {
    const CProgressFigures::Clock::time_point tNow = CProgressFigures::Clock::now();
    m_ctlProgress->setValue(m_figures.Position());
    if (!bForce && tNow - m_tFiguresShown < FIGURES_INTERVAL)
        return;
    m_tFiguresShown = tNow;
    m_ctlFigures->setText(QString::fromUtf8(m_figures.Text(tNow)));
}

int CProgressDlg::GetProgressPos() const {
    return m_ctlProgress->value();
}

void CProgressDlg::OnTaskDone(const CTaskResult& result) {
    if (result.m_error == 0) {
        m_figures.Finished();
        PushFigures(true);
    }
    m_result = result;
    m_bDone = true;
    // The handler may delete this dialog; nothing here touches it afterwards.
    if (m_pOwner)
        m_pOwner->OnTaskDone(this);
}

void CProgressDlg::PushTexts() {
    const QString strFile = QFile::decodeName(QByteArray::fromStdString(m_strFile));
    m_ctlFile->setText(ElidePath(strFile, m_ctlFile->fontMetrics(),
                                 m_ctlFile->contentsRect().width(), FILE_LINES));
    m_ctlFile->setToolTip(strFile);
    m_ctlProgressLine->setText(QString::fromUtf8(m_strProgress));
    // The bar is named by the line above it, as it reads at the moment.
    m_ctlProgress->setAccessibleName(
        m_ctlProgressLine->text().isEmpty() ? windowTitle() : m_ctlProgressLine->text());
}

bool CProgressDlg::eventFilter(QObject* pWatched, QEvent* pEvent) {
    switch (pEvent->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape) {
            Cancel();
            return true;
        }
        [[fallthrough]];
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: {
        // Space and Enter press Cancel where it has the focus.
        const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
        if (pWatched == m_ctlCancel &&
            (nKey == Qt::Key_Space || nKey == Qt::Key_Return || nKey == Qt::Key_Enter))
            return QDialog::eventFilter(pWatched, pEvent);
        return true;
    }
    default:
        return QDialog::eventFilter(pWatched, pEvent);
    }
}

void CProgressDlg::closeEvent(QCloseEvent* pEvent) {
    // The close box cancels; the window goes when its owner deletes it.
    pEvent->ignore();
    Cancel();
}

void CProgressDlg::reject() {
    Cancel();
}
