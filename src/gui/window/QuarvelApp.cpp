#include "window/QuarvelApp.h"

#include "task/TaskSet.h"
#include "terminal/CmdLineInfo.h"
#include "terminal/TerminalFront.h"
#include "text/Resource.h"
#include "text/StringTable.h"
#include "widgets/MessageBox.h"
#include "window/ProgressDlg.h"
#include "window/QuarvelDlg.h"
#include "window/TaskDoneHandler.h"

#include <QApplication>
#include <QEventLoop>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <unistd.h>

namespace {

bool IsSet(const char* psz) {
    return psz != nullptr && *psz != '\0';
}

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

CQuarvelApp::CQuarvelApp(int nArgc, char** ppArgv) : m_nArgc(nArgc), m_ppArgv(ppArgv) {}

bool CQuarvelApp::UseTerminal(bool bStderrIsTerminal, const char* pszDisplay,
                              const char* pszWaylandDisplay, const char* pszQtPlatform) {
    if (bStderrIsTerminal)
        return true;
    if (IsSet(pszQtPlatform)) {
        // The first platform named is the one Qt tries; its options follow a colon.
        std::string_view strPlatform(pszQtPlatform);
        strPlatform = strPlatform.substr(0, strPlatform.find_first_of(";:"));
        for (std::string_view strNone : {"offscreen", "minimal", "minimalegl"})
            if (strPlatform == strNone)
                return true;
        // These draw on the screen without a display server.
        for (std::string_view strDirect : {"linuxfb", "eglfs", "vkkhrdisplay", "vnc"})
            if (strPlatform == strDirect)
                return false;
    }
    return !IsSet(pszDisplay) && !IsSet(pszWaylandDisplay);
}

bool CQuarvelApp::UseTerminal() {
    return UseTerminal(::isatty(STDERR_FILENO) != 0, std::getenv("DISPLAY"),
                       std::getenv("WAYLAND_DISPLAY"), std::getenv("QT_QPA_PLATFORM"));
}

bool CQuarvelApp::CanShowWindows(const char* pszDisplay, const char* pszWaylandDisplay,
                                 const char* pszQtPlatform) {
    return IsSet(pszDisplay) || IsSet(pszWaylandDisplay) || IsSet(pszQtPlatform);
}

int CQuarvelApp::InitInstance() {
    CCmdLineInfo cmdInfo;
    ParseCommandLine(cmdInfo, m_nArgc, m_ppArgv);
    CTaskSet taskSet(cmdInfo);

    // Decided before any window exists: creating the application object needs a display.
    if (!cmdInfo.m_bShowDialog && UseTerminal())
        return RunInTerminal(taskSet, stderr, stdin, ::isatty(STDERR_FILENO) != 0);
    // Qt would end the process with its own complaint when it finds no display.
    if (!CanShowWindows(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                        std::getenv("QT_QPA_PLATFORM"))) {
        std::fprintf(stderr, "%s: %s\n", LoadText(IDS_ERROR_CAPTION).c_str(),
                     LoadText(IDS_ERR_NO_DISPLAY).c_str());
        return 1;
    }

    // Qt sees only the program's name: the command line is ours alone, read the same way
    // whichever front runs it.
    int nQtArgc = 1;
    char* arrQtArgv[] = {m_ppArgv[0], nullptr};
    std::unique_ptr<QApplication> pApp;
    if (QApplication::instance() == nullptr)
        pApp = std::make_unique<QApplication>(nQtArgc, arrQtArgv);
    QApplication::setQuitOnLastWindowClosed(false);

    return cmdInfo.m_bShowDialog ? RunMainDialog(taskSet) : RunProgressWindow(taskSet);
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
        ShowMessageBox(nullptr, LoadText(nError), LoadText(IDS_ERROR_CAPTION), MB_ICONWARNING);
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
