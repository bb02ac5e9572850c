// SPDX-License-Identifier: GPL-3.0-or-later
#include "XvfbSession.h"

#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In a child after fork: it dies with the test program, whatever ends that.
void DieWithParent() {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

[[noreturn]] void Exec(const std::string& strProgram, const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(strProgram.c_str())};
    for (const std::string& strArg : args)
        argv.push_back(const_cast<char*>(strArg.c_str()));
    argv.push_back(nullptr);
    ::execvp(strProgram.c_str(), argv.data());
    ::_exit(127);
}

// Reads from fd until it closes. No deadline: on a machine whose every core is busy a program
// may take any time; a test that hangs is ended by its test runner.
void ReadAll(int fd, std::string& strOut) {
    char buffer[4096];
    for (;;) {
        const ssize_t nRead = ::read(fd, buffer, sizeof buffer);
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead <= 0)
            return;
        strOut.append(buffer, static_cast<std::size_t>(nRead));
    }
}

// Waits for pid to end, at most nTimeoutMs milliseconds (-1: however long it takes), without
// reaping it. Whether it ended.
bool Ended(pid_t pid, int nTimeoutMs) {
    // A process descriptor becomes readable when the process ends.
    const int fdProcess = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fdProcess < 0)
        return false;
    pollfd pfd{fdProcess, POLLIN, 0};
    int nReady = 0;
    do
        nReady = ::poll(&pfd, 1, nTimeoutMs);
    while (nReady < 0 && errno == EINTR);
    ::close(fdProcess);
    return nReady == 1;
}

} // namespace

CXvfbSession::CXvfbSession(int nWidth, int nHeight) {
    // The server writes its display number into the pipe once it takes connections.
    int fds[2];
    if (::pipe(fds) != 0) {
        m_strError = "no pipe";
        return;
    }
    const std::string strScreen = std::to_string(nWidth) + "x" + std::to_string(nHeight) + "x24";
    m_nServerPid = ::fork();
    if (m_nServerPid == 0) {
        DieWithParent();
        ::close(fds[0]);
        const int fdNull = ::open("/dev/null", O_WRONLY);
        ::dup2(fdNull, STDOUT_FILENO);
        ::dup2(fdNull, STDERR_FILENO);
        // Without key repeat: xdotool's press and release of a key may lie far apart when the
        // machine is busy, and a repeat would type the character twice.
        Exec("Xvfb", {"-displayfd", std::to_string(fds[1]), "-screen", "0", strScreen, "-nolisten",
                      "tcp", "-noreset", "-r"});
    }
    ::close(fds[1]);
    std::string strNumber;
    if (m_nServerPid > 0)
        ReadAll(fds[0], strNumber);
    ::close(fds[0]);
    while (!strNumber.empty() && (strNumber.back() == '\n' || strNumber.back() == ' '))
        strNumber.pop_back();
    if (strNumber.empty()) {
        m_strError = "Xvfb did not start (is it installed? scripts/setup installs it)";
        return;
    }
    m_strDisplay = ":" + strNumber;
    xcb_connection_t* pConnection = xcb_connect(m_strDisplay.c_str(), nullptr);
    if (xcb_connection_has_error(pConnection)) {
        xcb_disconnect(pConnection);
        m_strError = "cannot connect to " + m_strDisplay;
        return;
    }
    m_pConnection = pConnection;
    m_nRoot = xcb_setup_roots_iterator(xcb_get_setup(m_pConnection)).data->root;
}

CXvfbSession::~CXvfbSession() {
    for (const pid_t pid : m_programs) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    if (m_pConnection)
        xcb_disconnect(m_pConnection);
    // The one wait for a time: a server that has not ended a while after it was asked to is
    // killed, so that the end of a test that passed cannot hang on the server's own end.
    if (m_nServerPid > 0) {
        ::kill(m_nServerPid, SIGTERM);
        if (!Ended(m_nServerPid, 10000))
            ::kill(m_nServerPid, SIGKILL);
        ::waitpid(m_nServerPid, nullptr, 0);
    }
}

void CXvfbSession::SetEnvironment(const std::string& strName, const std::string& strValue) {
    m_environment.emplace_back(strName, strValue);
}

pid_t CXvfbSession::Start(const std::string& strProgram, const std::vector<std::string>& args,
                          const std::string& strLog) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        DieWithParent();
        const int fdLog = ::open(strLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int fdNull = ::open("/dev/null", O_RDONLY);
        ::dup2(fdNull, STDIN_FILENO);
        ::dup2(fdLog, STDOUT_FILENO);
        ::dup2(fdLog, STDERR_FILENO);
        ::setenv("DISPLAY", m_strDisplay.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        for (const char* pszName : {"WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                    "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE"})
            ::unsetenv(pszName);
        for (const auto& [strName, strValue] : m_environment)
            ::setenv(strName.c_str(), strValue.c_str(), 1);
        if (!m_strWorkingFolder.empty() && ::chdir(m_strWorkingFolder.c_str()) != 0)
            ::_exit(126);
        Exec(strProgram, args);
    }
    if (pid > 0)
        m_programs.push_back(pid);
    return pid;
}

int CXvfbSession::WaitForExit(pid_t pid, bool bWait) {
    const bool bEnded = Ended(pid, bWait ? -1 : 0);
    if (!bEnded)
        ::kill(pid, SIGKILL);
    int nStatus = 0;
    ::waitpid(pid, &nStatus, 0);
    std::erase(m_programs, pid);
    return bEnded && WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

bool CXvfbSession::Xdotool(const std::vector<std::string>& args, std::string* pOutput) {
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
        DieWithParent();
        ::close(fds[0]);
        ::dup2(fds[1], STDOUT_FILENO);
        ::setenv("DISPLAY", m_strDisplay.c_str(), 1);
        Exec("xdotool", args);
    }
    ::close(fds[1]);
    std::string strOutput;
    ReadAll(fds[0], strOutput);
    ::close(fds[0]);
    int nStatus = 0;
    ::waitpid(pid, &nStatus, 0);
    if (pOutput)
        *pOutput = strOutput;
    return WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}

std::vector<std::string> CXvfbSession::KeysOf(const std::string& strText) {
    static const std::map<char, std::string> named = {
        {'/', "slash"}, {'.', "period"},     {'-', "minus"},
        {' ', "space"}, {'_', "underscore"}, {'+', "plus"},
    };
    std::vector<std::string> keys;
    for (const char c : strText) {
        const auto it = named.find(c);
        keys.push_back(it != named.end() ? it->second : std::string(1, c));
    }
    return keys;
}

void CXvfbSession::Watch() {
    // With no window manager the programs' windows are the root's children: the root tells of
    // each one that maps or unmaps.
    const std::uint32_t nMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_pConnection, m_nRoot, XCB_CW_EVENT_MASK, &nMask);
    // A round trip: the server has taken the mask when its answer is here.
    std::free(
        xcb_get_input_focus_reply(m_pConnection, xcb_get_input_focus(m_pConnection), nullptr));
    ReadEvents();
    m_nLookedAt = m_events.size();
}

void CXvfbSession::ReadEvents() {
    while (xcb_generic_event_t* pEvent = xcb_poll_for_event(m_pConnection)) {
        const std::uint8_t nType = pEvent->response_type & 0x7F;
        if (nType == XCB_MAP_NOTIFY) {
            const auto* pMap = reinterpret_cast<xcb_map_notify_event_t*>(pEvent);
            m_events.push_back({true, pMap->window, pMap->override_redirect != 0});
        } else if (nType == XCB_UNMAP_NOTIFY) {
            const auto* pUnmap = reinterpret_cast<xcb_unmap_notify_event_t*>(pEvent);
            m_events.push_back({false, pUnmap->window, false});
        }
        std::free(pEvent);
    }
}

bool CXvfbSession::WaitFor(const std::function<bool(const CEvent&)>& fnMatch) {
    for (;;) {
        ReadEvents();
        while (m_nLookedAt < m_events.size())
            if (fnMatch(m_events[m_nLookedAt++]))
                return true;
        if (xcb_connection_has_error(m_pConnection))
            return false;
        pollfd pfd{xcb_get_file_descriptor(m_pConnection), POLLIN, 0};
        if (::poll(&pfd, 1, -1) < 0 && errno != EINTR)
            return false;
    }
}

bool CXvfbSession::KeysRepeat() {
    xcb_get_keyboard_control_reply_t* pControl = xcb_get_keyboard_control_reply(
        m_pConnection, xcb_get_keyboard_control(m_pConnection), nullptr);
    const bool bRepeat = !pControl || pControl->global_auto_repeat != XCB_AUTO_REPEAT_MODE_OFF;
    std::free(pControl);
    return bRepeat;
}

std::vector<int> CXvfbSession::Geometry(std::uint32_t nWindow) {
    xcb_get_geometry_reply_t* pGeometry =
        xcb_get_geometry_reply(m_pConnection, xcb_get_geometry(m_pConnection, nWindow), nullptr);
    xcb_translate_coordinates_reply_t* pOrigin = xcb_translate_coordinates_reply(
        m_pConnection, xcb_translate_coordinates(m_pConnection, nWindow, m_nRoot, 0, 0), nullptr);
    std::vector<int> geometry;
    if (pGeometry && pOrigin)
        geometry = {pOrigin->dst_x, pOrigin->dst_y, pGeometry->width, pGeometry->height};
    std::free(pGeometry);
    std::free(pOrigin);
    return geometry;
}
