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
// 1000. The user can neither close nor cancel it. It is the worker's window: posted messages are
// applied in order on the GUI thread, and the worker's boxes are shown there, owned by this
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

    // From any thread.
    void PostMessage(std::uint32_t nMessage, std::uintptr_t wParam, std::intptr_t lParam) override;
    // From any thread; the box is shown on the GUI thread and the caller waits for the answer.
    int MessageBox(const std::string& strText, const std::string& strCaption,
                   std::uint32_t nStyle) override;
    void ShowError(const std::string& strText, const std::string& strCaption, std::uint32_t nStyle,
                   const std::string& strDetail) override;

    const std::string& GetFileText() const { return m_strFile; }
    const std::string& GetProgressText() const { return m_strProgress; }
    int GetProgressPos() const;
    // The worker's result, 0 or an error number; known when the done handler is called.
    ErrorNumber GetResult() const { return m_nResult; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void reject() override;

private:
    // The handlers of the posted messages, on the GUI thread.
    void OnMessage(std::uint32_t nMessage, std::uintptr_t wParam, std::intptr_t lParam);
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
    ErrorNumber m_nResult = 0;
    bool m_bDone = false;
    std::thread m_thread;
};
