#pragma once

#include "operations/InterruptibleWnd.h"
#include "task/TaskAction.h"
#include "widgets/DialogBuilder.h"

#include <QDialog>

#include <string>
#include <thread>

class CTaskSet;
class ITaskDoneHandler;
class QLabel;
class QProgressBar;

// The small window on screen while an operation runs: it starts the worker and shows what the
// worker posts, the file, the part out of all parts or what is being done, and a bar from 0 to
// 1000. The user can neither close nor cancel it. It is the worker's window: what the worker tells
// is applied in order on the GUI thread, and the worker's boxes are shown there, owned by this
// dialog, while the worker waits for the answer. Once the run is interrupted (pInterrupt), the
// worker stops at its next step, its questions answer No or Cancel at once and no error box comes.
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

    CDialogItems m_items;
    QProgressBar* m_ctlProgress;
    QLabel* m_ctlFile;
    QLabel* m_ctlProgressLine;
    std::string m_strFile;
    std::string m_strProgress;
    CTaskSet* m_pTaskSet;
    TaskAction m_action;
    ITaskDoneHandler* m_pOwner = nullptr;
    CTaskResult m_result;
    bool m_bDone = false;
    std::thread m_thread;
};
