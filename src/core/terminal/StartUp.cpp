// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/StartUp.h"

#include "platform/FileServices.h"
#include "task/TaskSet.h"
#include "terminal/CmdLineInfo.h"
#include "terminal/CmdLineOptions.h"
#include "terminal/CmdLineParser.h"
#include "terminal/Interrupt.h"
#include "terminal/TerminalFront.h"
#include "terminal/TerminalWnd.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <set>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

bool IsSet(const char* psz) {
    return psz != nullptr && *psz != '\0';
}

// Text for standard output; a failed write (a full disk, a closed pipe, an output the caller
// closed) is a failed run that says why on standard error, as other tools do.
int PrintOut(const std::string& strText, bool bOutputClosed) {
    int nErrno = EBADF;
    if (!bOutputClosed) {
        errno = 0;
        std::fputs(strText.c_str(), stdout);
        if (std::fflush(stdout) == 0 && !std::ferror(stdout))
            return 0;
        nErrno = errno ? errno : EIO;
    }
    std::fputs(
        (LoadText(IDS_USAGE_PREFIX) + FormatText(IDS_OUTPUT_WRITE_ERROR, ErrnoText(nErrno)) + "\n")
            .c_str(),
        stderr);
    return 1;
}

// A standard descriptor that the caller closed (`<&-`) would be taken by the next file opened:
// a question would then wait on Ctrl-C's wake-up pipe, an error would be written into a part.
// Answers whether standard output was closed: what is written there is lost.
bool OpenClosedStandardDescriptors() {
    bool bOutputClosed = false;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        if (fd == STDOUT_FILENO)
            bOutputClosed = true;
        // The lowest free descriptor is this one: those below it are open by now.
        const int fdNull = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (fdNull >= 0 && fdNull != fd) {
            ::dup2(fdNull, fd);
            ::close(fdNull);
        }
    }
    return bOutputClosed;
}

} // namespace

bool UseTerminal(bool bOnTerminal, const char* pszDisplay, const char* pszWaylandDisplay,
                 const char* pszQtPlatform) {
    if (bOnTerminal)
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

std::string WholePath(const std::string& strPath, const std::string& strWorkingFolder) {
    if (strPath.empty() || strPath.front() == '/')
        return strPath;
    if (strWorkingFolder.empty())
        return strPath.find('/') == std::string::npos ? "./" + strPath : strPath;
    return strWorkingFolder + (strWorkingFolder.back() == '/' ? "" : "/") + strPath;
}

namespace {

std::string WorkingFolder() {
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// Names are read once, here, against the folder the program was started in: the window's file
// dialogs and the pages need whole paths, and the terminal then names each file whole.
void MakeWholePaths(CTaskChoices& choices) {
    const std::string strFolder = WorkingFolder();
    // "-" names standard input, nothing in the folder.
    const auto whole = [&](const std::string& strPath) {
        return strPath == STANDARD_STREAM ? strPath : WholePath(strPath, strFolder);
    };
    choices.m_strFileName = whole(choices.m_strFileName);
    for (std::string& strName : choices.m_fileNames)
        strName = whole(strName);
    // A stream's parts go into the working folder, not beside the pipe or device (/dev/stdin).
    if (choices.m_bStream && choices.m_strDestFolder.empty())
        choices.m_strDestFolder = strFolder;
    choices.m_strDestFolder = WholePath(choices.m_strDestFolder, strFolder);
}

// One task set for the run; a divide without the main window of several files has one for each
// of them, in the order given.
std::vector<std::unique_ptr<CTaskSet>> TaskSetsOf(const CCmdLineInfo& cmdInfo) {
    std::vector<std::unique_ptr<CTaskSet>> taskSets;
    const CTaskChoices& choices = cmdInfo.m_choices;
    if (cmdInfo.m_bShowDialog || choices.m_action == TaskAction::Join ||
        choices.m_fileNames.size() < 2) {
        taskSets.push_back(std::make_unique<CTaskSet>(choices));
        return taskSets;
    }
    for (const std::string& strFile : choices.m_fileNames) {
        CTaskChoices oneFile = choices;
        oneFile.m_strFileName = strFile;
        oneFile.m_fileNames = {strFile};
        taskSets.push_back(std::make_unique<CTaskSet>(oneFile));
    }
    return taskSets;
}

} // namespace

int RunQuarvel(int nArgc, char** ppArgv, WindowRunner pfnRunWindow) {
    const bool bOutputClosed = OpenClosedStandardDescriptors();
    // A write past a file-size limit (ulimit -f) then fails with EFBIG and is reported like any
    // other failed write, rather than ending the run without a word.
    ::signal(SIGXFSZ, SIG_IGN);
    CCmdLineInfo cmdInfo;
    ReadCommandLine(cmdInfo, nArgc, ppArgv);
    // A reader of the joined bytes that goes away ends the run with a word and status 1, not
    // silently by the signal.
    if (cmdInfo.m_choices.m_bToStandardOutput)
        ::signal(SIGPIPE, SIG_IGN);
    switch (cmdInfo.m_request) {
    case CmdLineRequest::Help:
        return PrintOut(HelpText(), bOutputClosed);
    case CmdLineRequest::Version:
        return PrintOut(VersionText(), bOutputClosed);
    case CmdLineRequest::UsageError:
        std::fputs(UsageErrorText(cmdInfo.m_strUsageError).c_str(), stderr);
        return 2;
    case CmdLineRequest::Task:
        break;
    }

    MakeWholePaths(cmdInfo.m_choices);
    const std::vector<std::unique_ptr<CTaskSet>> taskSets = TaskSetsOf(cmdInfo);

    // Decided before any window exists: creating the window's application object needs a
    // display.
    const bool bStderrIsTerminal = ::isatty(STDERR_FILENO) != 0;
    // Typed in a terminal, whatever is piped where: `quarvel -c ... 2>&1 | tee log` still has
    // its input there, and its output belongs in the log, not in a window.
    const bool bOnTerminal =
        bStderrIsTerminal || ::isatty(STDIN_FILENO) != 0 || ::isatty(STDOUT_FILENO) != 0;
    if (!cmdInfo.m_bShowDialog &&
        (cmdInfo.m_bTerminalOnly ||
         UseTerminal(bOnTerminal, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                     std::getenv("QT_QPA_PLATFORM")))) {
        CInterrupt interrupt;
        std::set<Question> yesToAll;
        const CTerminalChoices choices{bStderrIsTerminal, cmdInfo.m_bAnswerYes, cmdInfo.m_bQuiet,
                                       &interrupt, &yesToAll};
        // A file that fails is told and the next one goes on; Ctrl-C ends them all.
        int nStatus = 0;
        for (std::size_t i = 0; i < taskSets.size(); ++i) {
            if (RunInTerminal(*taskSets[i], choices, stderr, stdin) != 0)
                nStatus = 1;
            const bool bMoreToCome = i + 1 < taskSets.size();
            if (!bMoreToCome)
                interrupt.RunEnded();
            interrupt.EndIfSet(bMoreToCome);
        }
        return nStatus;
    }
    // The window's library would end the process with its own complaint when it finds no
    // display.
    if (!CanShowWindows(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                        std::getenv("QT_QPA_PLATFORM"))) {
        CTerminalWnd::PrintError(stderr, LoadText(IDS_ERR_NO_DISPLAY), std::string());
        return 1;
    }
    std::vector<CTaskSet*> pointers;
    pointers.reserve(taskSets.size());
    for (const auto& pTaskSet : taskSets)
        pointers.push_back(pTaskSet.get());
    // The window stops its task and closes on the first signal, and the program then ends by it
    // as in the terminal.
    CInterrupt interrupt;
    std::size_t nRun = 0;
    const int nStatus =
        pfnRunWindow(nArgc, ppArgv, pointers, cmdInfo.m_bShowDialog, &interrupt, &nRun);
    // The window starts no file after an interrupt: the files it did not run are left undone.
    interrupt.EndIfSet(nRun < pointers.size());
    return nStatus;
}
