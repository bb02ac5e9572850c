// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operations/InterruptibleWnd.h"
#include "operations/ProgressFigures.h"
#include "task/TaskAction.h"
#include "widgets/DialogBuilder.h"

#include <QDialog>

#include <atomic>
#include <set>
#include <string>
#include <thread>

class CTaskSet;
class ITaskDoneHandler;
class QLabel;
class QProgressBar;
class QPushButton;

// The small window on screen while an operation runs: it starts the worker and shows what the
// worker posts, the file, the part out of all parts or what is being done, a bar from 0 to 1000
// that moves within a part, and the bytes done of the total with the rate and the time left.
// It is the worker's window: what the worker tells is applied in order on the GUI thread, and the
// worker's boxes are shown there, owned by this dialog, while the worker waits for the answer.
// Once the run is interrupted (pInterrupt) or cancelled (its Cancel, Escape or the close box),
// the worker stops at its next step, its questions answer No or Cancel at once and no error box
// comes; from the deletes of the originals on, a cancel waits for them to end and says so. The
// replace question offers Yes to All, which answers the run's later replace questions.
class CProgressDlg : public QDialog, public CInterruptibleWnd {
    Q_OBJECT
public:
    // A top-level window: pParent stays null in the program.
    explicit CProgressDlg(CTaskSet* pTaskSet, IRunInterrupt* pInterrupt = nullptr,
                          QWidget* pParent = nullptr);
    // Waits for the worker's end, which has come once the done handler has been called.
    ~CProgressDlg() override;

    // Shows the window, centred on the screen.
    void Create();
    // Starts the worker on the task set's current task; pOwner is told when it has finished.
    // Called once.
    void StartTask(ITaskDoneHandler* pOwner);

    // Whether the worker has started and its end has not yet been handled.
    bool IsRunning() const { return m_thread.joinable() && !m_bDone; }
    // Cancel, Escape and the close box: the worker stops at its next step, as on an interrupt,
    // unless its deletes have begun, which then end first.
    void Cancel();
    // Whether the run ended by the user's choice: Cancel, or a question answered No or Cancel
    // that stops the run.
    bool WasStoppedByUser() const { return m_bUserStopped || m_bCancelled; }
    // Whether the run came to deleting its originals.
    bool ReachedLastStep() const { return m_bLastStep; }
    // The line of figures as it reads now.
    QString GetFiguresText() const;

    void CheckAbort() override;
    void EnterLastStep() override;

    // From any thread, applied on the GUI thread in the order they were called.
    void PartBegins(std::uint64_t part, std::uint64_t parts) override;
    void StepBegins(unsigned text) override;
    void PositionMoved(int position) override;
    void PartBytesDone(std::uint64_t bytes) override;
    void TaskDone(const CTaskResult& result) override;
    // From any thread; the box is shown on the GUI thread and the caller waits for the answer.
    Answer Ask(Question question, const std::string& text, const std::string& caption) override;
    void ShowError(const std::string& text, const std::string& caption, BoxIcon icon,
                   const std::string& detail) override;

    const std::string& GetFileText() const { return m_strFile; }
    const std::string& GetProgressText() const { return m_strProgress; }
    int GetProgressPos() const;
    // The worker's result, its error 0 or an error number; known when the done handler is called.
    ErrorNumber GetResult() const { return m_result.m_error; }
    const CTaskResult& GetTaskResult() const { return m_result; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void reject() override;

private:
    // Runs fn on the GUI thread after what was called before it.
    template <class Fn> void Queue(Fn fn) {
        QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
    }
    void OnTaskDone(const CTaskResult& result);
    // Moves the texts into their controls.
    void PushTexts();
    // The bar and the figures from what the worker told; at most four times a second unless
    // bForce.
    void PushFigures(bool bForce);
    Answer AskOnGuiThread(Question question, const std::string& text, const std::string& caption);

    CDialogItems m_items;
    QProgressBar* m_ctlProgress;
    QLabel* m_ctlFile;
    QLabel* m_ctlProgressLine;
    QLabel* m_ctlFigures;
    QPushButton* m_ctlCancel;
    std::string m_strFile;
    std::string m_strProgress;
    CTaskSet* m_pTaskSet;
    TaskAction m_action;
    ITaskDoneHandler* m_pOwner = nullptr;
    CTaskResult m_result;
    bool m_bDone = false;
    CProgressFigures m_figures;
    CProgressFigures::Clock::time_point m_tFiguresShown;
    // The kinds of question answered Yes to All in this run (GUI thread only).
    std::set<Question> m_yesToAll;
    std::atomic<bool> m_bCancelled{false};
    std::atomic<bool> m_bLastStep{false};
    std::atomic<bool> m_bUserStopped{false};
    std::thread m_thread;
};
