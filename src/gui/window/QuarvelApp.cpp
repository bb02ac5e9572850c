#include "window/QuarvelApp.h"

#include "res/Pictures.h"
#include "task/TaskSet.h"
#include "text/Resource.h"
#include "text/StringTable.h"
#include "widgets/MessageBox.h"
#include "window/ProgressDlg.h"
#include "window/QuarvelDlg.h"
#include "window/TaskDoneHandler.h"

#include <QApplication>
#include <QEventLoop>

#include <memory>

namespace {

// Ends the run without a main dialog when the worker has finished.
class CEndOfTask : public ITaskDoneHandler {
public:
    void OnTaskDone(CProgressDlg* pProgressDlg) override {
        m_nResult = pProgressDlg->GetResult();
        m_bDone = true;
        m_loop.quit();
    }

    QEventLoop m_loop;
    ErrorNumber m_nResult = 0;
    bool m_bDone = false;
};

} // namespace

int CQuarvelApp::RunWindow(int nArgc, char** ppArgv, std::span<CTaskSet* const> taskSets,
                           bool bShowDialog) {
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

    if (bShowDialog)
        return RunMainDialog(*taskSets.front());
    int nStatus = 0;
    for (CTaskSet* pTaskSet : taskSets)
        if (RunProgressWindow(*pTaskSet) != 0)
            nStatus = 1;
    return nStatus;
}

int CQuarvelApp::RunMainDialog(CTaskSet& taskSet) {
    CQuarvelDlg dlg(&taskSet);
    dlg.DoModal();
    return 0;
}

int CQuarvelApp::RunProgressWindow(CTaskSet& taskSet) {
    DeriveDestination(taskSet);
    const ErrorNumber nError = taskSet.Validate();
    if (nError != 0) {
        ShowMessageBox(nullptr, LoadText(nError), LoadText(IDS_ERROR_CAPTION), MB_ICONWARNING,
                       taskSet.GetErrorDetail());
        return 1;
    }
    CEndOfTask endOfTask;
    auto pProgressDlg = std::make_unique<CProgressDlg>(&taskSet);
    pProgressDlg->Create();
    pProgressDlg->StartTask(&endOfTask);
    if (!endOfTask.m_bDone)
        endOfTask.m_loop.exec();
    return endOfTask.m_nResult == 0 ? 0 : 1;
}
