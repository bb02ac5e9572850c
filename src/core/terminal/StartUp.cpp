#include "terminal/StartUp.h"

#include "task/TaskSet.h"
#include "terminal/CmdLineInfo.h"
#include "terminal/CmdLineOptions.h"
#include "terminal/Interrupt.h"
#include "terminal/TerminalFront.h"
#include "terminal/TerminalWnd.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace {

bool IsSet(const char* psz) {
    return psz != nullptr && *psz != '\0';
}

// Text for standard output; a failed write (a full disk, a closed pipe) is a failed run.
int PrintOut(const std::string& strText) {
    std::fputs(strText.c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

} // namespace

bool UseTerminal(bool bStderrIsTerminal, const char* pszDisplay, const char* pszWaylandDisplay,
                 const char* pszQtPlatform) {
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

bool CanShowWindows(const char* pszDisplay, const char* pszWaylandDisplay,
                    const char* pszQtPlatform) {
    return IsSet(pszDisplay) || IsSet(pszWaylandDisplay) || IsSet(pszQtPlatform);
}

std::string InWorkingFolder(const std::string& strPath) {
    if (strPath.empty() || strPath.find('/') != std::string::npos)
        return strPath;
    return "./" + strPath;
}

int RunQuarvel(int nArgc, char** ppArgv, WindowRunner pfnRunWindow) {
    CCmdLineInfo cmdInfo;
    ParseCommandLine(cmdInfo, nArgc, ppArgv);
    switch (cmdInfo.m_nRequest) {
    case RequestHelp:
        return PrintOut(HelpText());
    case RequestVersion:
        return PrintOut(VersionText());
    case RequestUsageError:
        std::fputs(UsageErrorText(cmdInfo.m_strUsageError).c_str(), stderr);
        return 2;
    default:
        break;
    }

    // Outside the main window a bare name is a file of the working folder; the window keeps
    // asking for a folder.
    if (!cmdInfo.m_bShowDialog) {
        cmdInfo.m_strFileName = InWorkingFolder(cmdInfo.m_strFileName);
        for (std::string& strName : cmdInfo.m_fileNames)
            strName = InWorkingFolder(strName);
    }
    CTaskSet taskSet(cmdInfo);

    // Decided before any window exists: creating the window's application object needs a
    // display.
    const bool bStderrIsTerminal = ::isatty(STDERR_FILENO) != 0;
    if (!cmdInfo.m_bShowDialog &&
        UseTerminal(bStderrIsTerminal, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                    std::getenv("QT_QPA_PLATFORM"))) {
        CInterrupt interrupt;
        const CTerminalChoices choices{bStderrIsTerminal, cmdInfo.m_bAnswerYes, cmdInfo.m_bQuiet,
                                       &interrupt};
        const int nStatus = RunInTerminal(taskSet, choices, stderr, stdin);
        interrupt.EndIfSet();
        return nStatus;
    }
    // The window's library would end the process with its own complaint when it finds no
    // display.
    if (!CanShowWindows(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                        std::getenv("QT_QPA_PLATFORM"))) {
        std::fprintf(stderr, "%s: %s\n", LoadText(IDS_ERROR_CAPTION).c_str(),
                     LoadText(IDS_ERR_NO_DISPLAY).c_str());
        return 1;
    }
    return pfnRunWindow(nArgc, ppArgv, taskSet, cmdInfo.m_bShowDialog);
}
