// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/StartUp.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// What the window runner below does in place of the windows: it is interrupted (SIGTERM), after
// the last task set began its deletes or before, and tells how many task sets it ran.
bool g_bLetFinish = false;
std::size_t g_nRun = 0;
constexpr int RUNNER_STATUS = 7;

int InterruptedRunner(int, char**, std::span<CTaskSet* const>, bool, IRunInterrupt* pInterrupt,
                      std::size_t* pnRun) {
    if (g_bLetFinish)
        pInterrupt->LetFinish();
    std::raise(SIGTERM);
    *pnRun = g_nRun;
    return RUNNER_STATUS;
}

} // namespace

TEST(StartUpTest, SlashCGoesToTheTerminalWithoutAScreenToShowAWindowOn) {
    const struct {
        bool m_bOnTerminal;
        const char* m_pszDisplay;
        const char* m_pszWayland;
        const char* m_pszPlatform;
        bool m_bTerminal;
    } cases[] = {
        {true, ":0", nullptr, nullptr, true},
        {false, nullptr, nullptr, nullptr, true},
        {false, "", "", "", true},
        {false, ":0", nullptr, nullptr, false},
        {false, nullptr, "wayland-0", nullptr, false},
        {false, ":0", nullptr, "xcb", false},
        {false, nullptr, nullptr, "xcb", true},
        // Drawn into memory only: nobody would see the window or answer its questions.
        {false, ":0", nullptr, "offscreen", true},
        {false, ":0", "wayland-0", "minimal", true},
        {false, nullptr, nullptr, "offscreen:fontconfig", true},
        // Drawn on the screen without a display server.
        {false, nullptr, nullptr, "linuxfb", false},
        {false, nullptr, nullptr, "eglfs;xcb", false},
        {true, nullptr, nullptr, "linuxfb", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.m_bOnTerminal << " " << (c.m_pszDisplay ? c.m_pszDisplay : "-") << " "
                     << (c.m_pszWayland ? c.m_pszWayland : "-") << " "
                     << (c.m_pszPlatform ? c.m_pszPlatform : "-"));
        EXPECT_EQ(UseTerminal(c.m_bOnTerminal, c.m_pszDisplay, c.m_pszWayland, c.m_pszPlatform),
                  c.m_bTerminal);
    }
}

TEST(StartUpTest, NamesBecomeWholePaths) {
    const struct {
        const char* m_pszPath;
        const char* m_pszFolder;
        const char* m_pszWhole;
    } cases[] = {
        {"film.avi", "/home/me", "/home/me/film.avi"},
        {"x/film.avi", "/home/me", "/home/me/x/film.avi"},
        {"./film.avi", "/home/me", "/home/me/./film.avi"},
        {"a\\b", "/home/me", "/home/me/a\\b"},
        {"film.avi", "/", "/film.avi"},
        {"/film.avi", "/home/me", "/film.avi"},
        {"", "/home/me", ""},
        // A working folder that cannot be told leaves the path to the working folder itself.
        {"film.avi", "", "./film.avi"},
        {"x/film.avi", "", "x/film.avi"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholePath(c.m_pszPath, c.m_pszFolder), c.m_pszWhole)
            << c.m_pszPath << " in " << c.m_pszFolder;
}

// /c with several files on a desktop, the window interrupted: the program ends by the signal
// when a task set was left unrun or the last one stopped before its deletes; one that was
// interrupted in the deletes of the last file has finished them all and returns its status.
TEST(StartUpTest, AnInterruptedWindowRunEndsBySignalOnlyWithWorkLeftUndone) {
    const struct {
        std::size_t m_nFiles;
        std::size_t m_nRun;
        bool m_bLetFinish;
        bool m_bSignalled;
    } cases[] = {
        {2, 2, true, false}, {3, 3, true, false}, {1, 1, true, false}, {2, 1, true, true},
        {3, 2, true, true},  {2, 2, false, true}, {1, 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m_nRun << " of " << c.m_nFiles << " run, "
                                        << (c.m_bLetFinish ? "in" : "before") << " the deletes");
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // A desktop's window, and standard error no terminal.
            ::setenv("DISPLAY", ":0", 1);
            ::unsetenv("WAYLAND_DISPLAY");
            ::setenv("QT_QPA_PLATFORM", "xcb", 1);
            const int fdNull = ::open("/dev/null", O_WRONLY);
            ::dup2(fdNull, STDERR_FILENO);
            g_bLetFinish = c.m_bLetFinish;
            g_nRun = c.m_nRun;
            std::vector<std::string> args{"quarvel", "/c"};
            for (std::size_t i = 0; i < c.m_nFiles; ++i)
                args.push_back("file" + std::to_string(i) + ".bin");
            std::vector<char*> argv;
            for (std::string& strArg : args)
                argv.push_back(strArg.data());
            argv.push_back(nullptr);
            ::_exit(RunQuarvel(static_cast<int>(args.size()), argv.data(), &InterruptedRunner));
        }
        int nStatus = 0;
        ASSERT_EQ(::waitpid(pid, &nStatus, 0), pid);
        if (c.m_bSignalled) {
            ASSERT_TRUE(WIFSIGNALED(nStatus)) << nStatus;
            EXPECT_EQ(WTERMSIG(nStatus), SIGTERM);
        } else {
            ASSERT_TRUE(WIFEXITED(nStatus)) << nStatus;
            EXPECT_EQ(WEXITSTATUS(nStatus), RUNNER_STATUS);
        }
    }
}
