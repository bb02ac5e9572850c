#include "terminal/StartUp.h"

#include <gtest/gtest.h>

TEST(StartUpTest, SlashCGoesToTheTerminalWithoutAScreenToShowAWindowOn) {
    const struct {
        bool m_bStderrIsTerminal;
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
                     << c.m_bStderrIsTerminal << " " << (c.m_pszDisplay ? c.m_pszDisplay : "-")
                     << " " << (c.m_pszWayland ? c.m_pszWayland : "-") << " "
                     << (c.m_pszPlatform ? c.m_pszPlatform : "-"));
        EXPECT_EQ(
            UseTerminal(c.m_bStderrIsTerminal, c.m_pszDisplay, c.m_pszWayland, c.m_pszPlatform),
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
