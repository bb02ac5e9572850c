// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/QuarvelApp.h"

#include "res/DialogTemplates.h"
#include "res/Pictures.h"
#include "task/TaskSet.h"
#include "task/WindowRunner.h"
#include "text/Resource.h"
#include "text/StringTable.h"
#include "widgets/MessageBox.h"
#include "window/DesktopNotifier.h"
#include "window/ProgressDlg.h"
#include "window/QuarvelDlg.h"
#include "window/TaskDoneHandler.h"
#include "window/TaskReport.h"

#include <QApplication>
#include <QEventLoop>
#include <QSocketNotifier>

#include <memory>

namespace {

// Ends the run without a main dialog when the worker has finished. The window goes with the
// task: a user who went to another window meanwhile is told by the desktop what was written.
class CEndOfTask : public ITaskDoneHandler {
public:
    explicit CEndOfTask(const CTaskSet& taskSet) : m_taskSet(taskSet) {}

    void OnTaskDone(CProgressDlg* pProgressDlg) override {
        m_nResult = pProgressDlg->GetResult();
        if (!pProgressDlg->isActiveWindow()) {
            const CTaskReport report =
                ReportOf(m_taskSet, pProgressDlg->GetTaskResult(), pProgressDlg->WasStoppedByUser(),
                         pProgressDlg->ReachedLastStep());
            if (!report.m_strLine.empty())
                DesktopNotifier().Notify(
                    QString::fromUtf8(GetDlgTemplate(IDD_QUARVEL_DIALOG).m_strCaption),
                    QString::fromUtf8(report.m_strLine));
        }
        m_bDone = true;
        m_loop.quit();
    }

    const CTaskSet& m_taskSet;
    QEventLoop m_loop;
    ErrorNumber m_nResult = 0;
    bool m_bDone = false;
};

bool IsTaskRunning() {
    for (QWidget* pWnd : QApplication::topLevelWidgets())
        if (auto* pDlg = qobject_cast<CProgressDlg*>(pWnd); pDlg && pDlg->IsRunning())
            return true;
    return false;
}

// The first interrupt, on the GUI thread: a question the worker waits for answers No or Cancel,
// so that the worker reaches its next step and stops there; its end then closes the window.
// With no task running every window closes at once.
void OnInterrupt() {
    CloseMessageBoxes();
    if (!IsTaskRunning())
        QCoreApplication::exit(1);
}

} // namespace

int CQuarvelApp::RunWindow(int nArgc, char** ppArgv, std::span<CTaskSet* const> taskSets,
                           bool bShowDialog, IRunInterrupt* pInterrupt, std::size_t* pnRun) {
    // Qt sees only the program's name: the command line is ours alone, read the same way
    // whichever front runs it.
    int nQtArgc = nArgc > 0 ? 1 : 0;
    char* arrQtArgv[] = {nArgc > 0 ? ppArgv[0] : nullptr, nullptr};
    std::unique_ptr<QApplication> pApp;
    if (QApplication::instance() == nullptr)
        pApp = std::make_unique<QApplication>(nQtArgc, arrQtArgv);
    QApplication::setQuitOnLastWindowClosed(false);
    // Every window takes the program's icon unless it has its own: the progress window, the
    // boxes and the file dialogs too, in the panel as in their title bars.
    QApplication::setWindowIcon(LoadAppIcon(IDR_MAINFRAME));

    std::unique_ptr<QSocketNotifier> pNotifier;
    if (pInterrupt && pInterrupt->GetWakeFd() >= 0) {
        pNotifier =
            std::make_unique<QSocketNotifier>(pInterrupt->GetWakeFd(), QSocketNotifier::Read);
        QObject::connect(pNotifier.get(), &QSocketNotifier::activated, [&pNotifier] {
            // Once: the descriptor stays readable.
            pNotifier->setEnabled(false);
            OnInterrupt();
        });
    }
    std::size_t nRun = 0;
    int nStatus = 0;
    if (bShowDialog) {
        // The main dialog is the whole run: it leaves nothing for later.
        nStatus = RunMainDialog(*taskSets.front(), pInterrupt);
        nRun = taskSets.size();
    } else {
        for (CTaskSet* pTaskSet : taskSets) {
            if (RunProgressWindow(*pTaskSet, pInterrupt) != 0)
                nStatus = 1;
            ++nRun;
            if (pInterrupt && pInterrupt->IsSet())
                break;
        }
        // The last task has ended and told how: its status stands.
        if (pInterrupt && nRun == taskSets.size())
            pInterrupt->RunEnded();
    }
    if (pnRun)
        *pnRun = nRun;
    return nStatus;
}

int CQuarvelApp::RunMainDialog(CTaskSet& taskSet, IRunInterrupt* pInterrupt) {
    CQuarvelDlg dlg(&taskSet, pInterrupt);
    dlg.DoModal();
    return 0;
}

int CQuarvelApp::RunProgressWindow(CTaskSet& taskSet, IRunInterrupt* pInterrupt) {
    DeriveDestination(taskSet);
    const ErrorNumber nError = taskSet.Validate();
    if (nError != 0) {
        ShowMessageBox(nullptr, LoadText(nError), LoadText(IDS_ERROR_CAPTION),
                       CBoxStyle{BoxButtons::Ok, BoxIcon::Warning}, taskSet.GetErrorDetail());
        return 1;
    }
    CEndOfTask endOfTask(taskSet);
    auto pProgressDlg = std::make_unique<CProgressDlg>(&taskSet, pInterrupt);
    pProgressDlg->Create();
    pProgressDlg->StartTask(&endOfTask);
    if (!endOfTask.m_bDone)
        endOfTask.m_loop.exec();
    return endOfTask.m_nResult == 0 ? 0 : 1;
}
