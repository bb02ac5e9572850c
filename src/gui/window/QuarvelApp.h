#pragma once

class CTaskSet;

// The program: reads the command line, builds the run's task set and shows the main dialog, or
// with /c runs the task at once, in the terminal or in the progress window alone.
class CQuarvelApp {
public:
    CQuarvelApp(int nArgc, char** ppArgv);

    // The whole run. Returns the process's exit status: 0 when a /c task succeeded or the main
    // dialog was closed, 1 when a /c task failed validation or failed while it ran.
    int InitInstance();

    // Whether a /c run goes to the terminal rather than to the progress window: when standard
    // error is a terminal, or when there is no screen to show a window on. The platforms that
    // draw into memory only (offscreen, minimal) count as no screen: nobody could answer a
    // question there, and test runs under them expect the terminal.
    static bool UseTerminal(bool bStderrIsTerminal, const char* pszDisplay,
                            const char* pszWaylandDisplay, const char* pszQtPlatform);
    // The same decision for this process.
    static bool UseTerminal();
    // Whether a window can open at all: a display, or a platform named for Qt.
    static bool CanShowWindows(const char* pszDisplay, const char* pszWaylandDisplay,
                               const char* pszQtPlatform);

    // Dialog mode: the main dialog, modally. Needs a QApplication.
    static int RunMainDialog(CTaskSet& taskSet);
    // /c in a window: the progress window alone, ended by the task's end. Needs a QApplication.
    static int RunProgressWindow(CTaskSet& taskSet);

private:
    int m_nArgc;
    char** m_ppArgv;
};
