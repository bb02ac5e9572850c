#include "window/ProgressDlg.h"

#include "operations/Leftovers.h"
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
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QThread>

namespace {

using enum ProgressIDs::ControlID;
// The file line is two text lines high.
constexpr int FILE_LINES = 2;

} // namespace

CProgressDlg::CProgressDlg(CTaskSet* pTaskSet, IRunInterrupt* pInterrupt, QWidget* pParent)
    : QDialog(pParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      CInterruptibleWnd(pInterrupt),
      m_items(
          CDialogBuilder::Build(this, GetDlgTemplate(IDD_PROGRESS), CDialogBuilder::DialogFont())),
      m_ctlProgress(m_items.Get<QProgressBar>(IDC_PROGRESS_BAR)),
      m_ctlFile(m_items.Get<QLabel>(IDC_FILE_LINE)),
      m_ctlProgressLine(m_items.Get<QLabel>(IDC_PROGRESS_LINE)), m_pTaskSet(pTaskSet),
      m_action(pTaskSet->GetAction()) {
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

    // No key has an effect here: not Escape, Enter, Tab nor the arrows.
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
        m_strProgress = LoadText(nPrefix) + std::to_string(part) + LoadText(IDS_PROGRESS_OF) +
                        std::to_string(parts) + "...";
        PushTexts();
    });
}

void CProgressDlg::StepBegins(unsigned text) {
    Queue([this, text] {
        m_strProgress = LoadText(text);
        PushTexts();
    });
}

void CProgressDlg::PositionMoved(int position) {
    Queue([this, position] { m_ctlProgress->setValue(position); });
}

void CProgressDlg::PartBytesDone(std::uint64_t /*bytes*/) {
    // The bar moves by whole parts.
}

void CProgressDlg::TaskDone(const CTaskResult& result) {
    Queue([this, result] { OnTaskDone(result); });
}

Answer CProgressDlg::Ask(Question question, const std::string& text, const std::string& caption) {
    // Looked at again on the GUI thread, where the interrupt closes the boxes: a question asked
    // just before it is not left waiting.
    const CBoxStyle style = StyleOf(question);
    const auto fnShow = [&] {
        return IsInterrupted() ? SafeAnswer(style.m_buttons)
                               : ShowMessageBox(this, text, caption, style);
    };
    if (QThread::currentThread() == thread())
        return fnShow();
    if (IsInterrupted())
        return SafeAnswer(style.m_buttons);
    Answer answer = Answer::Cancel;
    QMetaObject::invokeMethod(this, fnShow, Qt::BlockingQueuedConnection, &answer);
    return answer;
}

void CProgressDlg::ShowError(const std::string& text, const std::string& caption, BoxIcon icon,
                             const std::string& detail) {
    // An interrupted run ends without a box: the signal said why.
    const auto fnShow = [&] {
        if (!IsInterrupted())
            ShowMessageBox(this, text, caption, CBoxStyle{BoxButtons::Ok, icon}, detail);
    };
    if (QThread::currentThread() == thread()) {
        fnShow();
        return;
    }
    if (!IsInterrupted())
        QMetaObject::invokeMethod(this, fnShow, Qt::BlockingQueuedConnection);
}

int CProgressDlg::GetProgressPos() const {
    return m_ctlProgress->value();
}

void CProgressDlg::OnTaskDone(const CTaskResult& result) {
    m_result = result;
    m_bDone = true;
    // What the run left beside its files, as the terminal's last lines say it.
    std::string strKept;
    if (!result.m_leftoversKept.empty())
        strKept = FormatText(IDS_LEFTOVERS_KEPT_BOX, NamesOf(result.m_leftoversKept));
    else if (!result.m_leftOut.empty() && result.m_error == 0)
        strKept = FormatText(IDS_LEFT_OUT_BOX, NamesOf(result.m_leftOut));
    if (!strKept.empty() && !IsInterrupted())
        ShowMessageBox(this, strKept, windowTitle().toStdString(),
                       CBoxStyle{BoxButtons::Ok, BoxIcon::Warning});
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
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return QDialog::eventFilter(pWatched, pEvent);
    }
}

void CProgressDlg::closeEvent(QCloseEvent* pEvent) {
    // The close command is swallowed: the window goes when its owner deletes it.
    pEvent->ignore();
}

void CProgressDlg::reject() {}
