// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct xcb_connection_t;

// A private X server for the keyboard tests: an Xvfb of its own on a display that no one else
// uses, the programs the tests run on it, xdotool to type at full speed, and a connection of
// the test's own that watches windows map and unmap. Everything started here is ended by its
// pid when the session ends, and dies with the test program if that is killed. Nothing a test
// looks at waits for a time: every such wait ends on an event, so that a loaded machine only
// makes the tests slower. (The server's own end, after the test, is bounded.)
class CXvfbSession {
public:
    // Starts the server with one screen of nWidth x nHeight; IsUp() tells whether it runs.
    CXvfbSession(int nWidth, int nHeight);
    ~CXvfbSession();
    CXvfbSession(const CXvfbSession&) = delete;
    CXvfbSession& operator=(const CXvfbSession&) = delete;

    bool IsUp() const { return m_pConnection != nullptr; }
    // What went wrong when the server did not come up.
    const std::string& Error() const { return m_strError; }
    const std::string& Display() const { return m_strDisplay; }

    // Sets a variable of the programs' environment for those started from now on.
    void SetEnvironment(const std::string& strName, const std::string& strValue);
    // The working folder of the programs started from now on; empty: the test's own.
    void SetWorkingFolder(const std::string& strFolder) { m_strWorkingFolder = strFolder; }
    // Starts a program on the display with the platform plugin of X; its standard output and
    // error go to strLog. Returns its pid, or -1.
    pid_t Start(const std::string& strProgram, const std::vector<std::string>& args,
                const std::string& strLog);
    // With bWait, waits for the program to end by itself, however long it takes; without, ends
    // it unless it has ended. Its exit status, or -1 when it did not end by itself.
    int WaitForExit(pid_t pid, bool bWait);
    // A number of milliseconds would pass as bWait: there is no time limit to give.
    int WaitForExit(pid_t pid, int) = delete;

    // Runs xdotool with args and waits for it; its standard output. False when it failed.
    bool Xdotool(const std::vector<std::string>& args, std::string* pOutput = nullptr);
    // The keys xdotool's "key" takes to type strText, one for each character.
    static std::vector<std::string> KeysOf(const std::string& strText);

    // A window's map and unmap as the test's own connection saw them, in order.
    struct CEvent {
        bool m_bMapped;
        std::uint32_t m_nWindow;
        bool m_bOverrideRedirect;
    };
    // Watches every window that maps or unmaps on the screen from now on; the watch is in
    // force when this returns, and what happened before is not looked at.
    void Watch();
    // Waits for an event that fnMatch accepts, among those not yet looked at, however long it
    // takes (a test that hangs is ended by the test runner); events passed over on the way
    // stay in Events(). False when the connection broke.
    bool WaitFor(const std::function<bool(const CEvent&)>& fnMatch);
    // Whether a key held down repeats: on a busy machine a key's press and release lie apart.
    bool KeysRepeat();
    const std::vector<CEvent>& Events() const { return m_events; }
    // Where a window's inside lies on the screen: x, y, width, height.
    std::vector<int> Geometry(std::uint32_t nWindow);

private:
    void ReadEvents();

    std::string m_strDisplay;
    std::string m_strError;
    pid_t m_nServerPid = -1;
    std::vector<pid_t> m_programs;
    std::vector<std::pair<std::string, std::string>> m_environment;
    std::string m_strWorkingFolder;
    xcb_connection_t* m_pConnection = nullptr;
    std::uint32_t m_nRoot = 0;
    std::vector<CEvent> m_events;
    std::size_t m_nLookedAt = 0;
};
