// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard in a real X server: the real program on an Xvfb of its own, keys typed by xdotool
// at full speed, the outcome read from the files the tasks write and from the windows that map
// and unmap. The window manager's one part here, giving the window the focus, is xdotool's.
#include "XvfbSession.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class KeyboardXvfbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_pX = new CXvfbSession(1280, 800);
        // The sanitizer build checks the program's X run too, less what is not ours.
        const char* pszOptions = std::getenv("LSAN_OPTIONS");
        s_pX->SetEnvironment("LSAN_OPTIONS", std::string(pszOptions ? pszOptions : "") +
                                                 ":suppressions=" QUARVEL_LSAN_SUPPRESSIONS);
    }
    static void TearDownTestSuite() {
        delete s_pX;
        s_pX = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(s_pX->IsUp()) << s_pX->Error();
        ASSERT_FALSE(s_pX->KeysRepeat()) << "a held key would type twice on a busy machine";
    }

    ~KeyboardXvfbTest() override {
        if (m_pid > 0)
            s_pX->WaitForExit(m_pid, false);
    }

    // The program with args, its window shown and given the focus.
    void Start(const std::vector<std::string>& args = {}) {
        m_pid = s_pX->Start(QUARVEL_BINARY, args, m_dir / "program.log");
        ASSERT_GT(m_pid, 0);
        std::string strFound;
        ASSERT_TRUE(s_pX->Xdotool({"search", "--sync", "--onlyvisible", "--pid",
                                   std::to_string(m_pid), "--name", "^File Quarvel$"},
                                  &strFound))
            << CTempDir::Read(m_dir / "program.log");
        m_nWindow = static_cast<std::uint32_t>(std::stoul(strFound));
        s_pX->Watch();
        Focus();
    }

    void Focus() {
        ASSERT_TRUE(s_pX->Xdotool({"windowfocus", "--sync", std::to_string(m_nWindow)}));
    }

    // One xdotool run for all the keys, back to back; a text stands for its characters.
    struct CKeys {
        std::vector<std::string> m_keys;
        CKeys& Text(const std::string& strText) {
            for (const std::string& strKey : CXvfbSession::KeysOf(strText))
                m_keys.push_back(strKey);
            return *this;
        }
        CKeys& Key(const std::string& strKey) {
            m_keys.push_back(strKey);
            return *this;
        }
    };
    void Type(const CKeys& keys) {
        std::vector<std::string> args{"key", "--delay", "0"};
        args.insert(args.end(), keys.m_keys.begin(), keys.m_keys.end());
        ASSERT_TRUE(s_pX->Xdotool(args));
    }

    // The window hides for a task and comes back when it is done.
    bool TaskRan() {
        const std::uint32_t nWindow = m_nWindow;
        return s_pX->WaitFor([&](const auto& e) {
            return !e.m_bMapped && e.m_nWindow == nWindow;
        }) && s_pX->WaitFor([&](const auto& e) { return e.m_bMapped && e.m_nWindow == nWindow; });
    }

    // Escape ends the program, which says all is well. The window is given the focus first:
    // after a task the progress window that had it is gone, and where the focus went then
    // depends on which of the program's requests the server saw first.
    void End() {
        Focus();
        Type(CKeys().Key("Escape"));
        EXPECT_EQ(s_pX->WaitForExit(m_pid, true), 0) << CTempDir::Read(m_dir / "program.log");
        m_pid = -1;
    }

    static CXvfbSession* s_pX;
    CTempDir m_dir;
    pid_t m_pid = -1;
    std::uint32_t m_nWindow = 0;
};

CXvfbSession* KeyboardXvfbTest::s_pX = nullptr;

TEST_F(KeyboardXvfbTest, WhatIsTypedAtStartAndAfterATaskGoesIntoTheFileField) {
    const std::string strFirst = m_dir.WriteRandom("first.bin", 3000, 1);
    const std::string strSecond = m_dir.WriteRandom("second.bin", 3000, 2);
    Start();
    Type(CKeys().Text(strFirst).Key("Return"));
    ASSERT_TRUE(TaskRan());
    EXPECT_EQ(CTempDir::Read(strFirst + ".001"), CTempDir::Read(strFirst));

    Focus();
    Type(CKeys().Text(strSecond).Key("Return"));
    ASSERT_TRUE(TaskRan());
    EXPECT_EQ(CTempDir::Read(strSecond + ".001"), CTempDir::Read(strSecond));
    End();
}

TEST_F(KeyboardXvfbTest, AltKeysTypeNothingAndAltSpaceOpensTheWindowMenu) {
    const std::string strFirst = m_dir.WriteRandom("first.bin", 3000, 1);
    const std::string strSecond = m_dir.WriteRandom("second.bin", 3000, 2);
    Start();
    // E, L and G belong to the hidden Advanced page, Q to nothing: had any been typed, the
    // file would not exist and the task would not run.
    Type(CKeys().Text(strFirst).Key("alt+e").Key("alt+l").Key("alt+g").Key("alt+q").Key("Return"));
    ASSERT_TRUE(TaskRan());
    EXPECT_TRUE(CTempDir::Exists(strFirst + ".001"));

    // The focus onto OK without pressing it: the button is let go away from it.
    Focus();
    Type(CKeys().Text(strSecond));
    const std::vector<int> window = s_pX->Geometry(m_nWindow);
    ASSERT_EQ(window.size(), 4u);
    const int nWidth = window[2];
    const int nHeight = window[3];
    ASSERT_TRUE(
        s_pX->Xdotool({"mousemove", "--window", std::to_string(m_nWindow),
                       std::to_string(nWidth * 249 / 340), std::to_string(nHeight * 236 / 246),
                       "mousedown", "1", "mousemove", "--window", std::to_string(m_nWindow),
                       std::to_string(nWidth / 2), std::to_string(nHeight / 2), "mouseup", "1"}));

    const std::size_t nBefore = s_pX->Events().size();
    Type(CKeys().Key("alt+space"));
    std::uint32_t nMenu = 0;
    ASSERT_TRUE(s_pX->WaitFor([&](const auto& e) {
        if (!e.m_bMapped || !e.m_bOverrideRedirect)
            return false;
        nMenu = e.m_nWindow;
        return true;
    }));
    const std::vector<int> menu = s_pX->Geometry(nMenu);
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[0], window[0]);
    EXPECT_EQ(menu[1], window[1]);
    Type(CKeys().Key("Escape"));
    ASSERT_TRUE(s_pX->WaitFor([&](const auto& e) { return !e.m_bMapped && e.m_nWindow == nMenu; }));
    // Up to the menu's end, which came after Alt+Space, the window stayed: OK was not pressed.
    for (std::size_t i = nBefore; i < s_pX->Events().size(); ++i)
        EXPECT_FALSE(!s_pX->Events()[i].m_bMapped && s_pX->Events()[i].m_nWindow == m_nWindow);
    EXPECT_FALSE(CTempDir::Exists(strSecond + ".001"));

    // Return presses OK, which has the focus.
    Type(CKeys().Key("Return"));
    ASSERT_TRUE(TaskRan());
    EXPECT_TRUE(CTempDir::Exists(strSecond + ".001"));
    End();
}

// Alt+C checks "Custom" and enables the folder field after it, Tab goes there: with no pause
// between the keys, the folder typed after them is the one the parts go to.
TEST_F(KeyboardXvfbTest, AltCThenTabAtFullSpeedReachTheCustomFolder) {
    const std::string strSource = m_dir.WriteRandom("film.bin", 3000, 3);
    const std::string strFolder = m_dir.MakeFolder("parts");
    Start();
    Type(CKeys().Text(strSource).Key("alt+c").Key("Tab").Text(strFolder).Key("Return"));
    ASSERT_TRUE(TaskRan());
    EXPECT_EQ(CTempDir::Read(strFolder + "/film.bin.001"), CTempDir::Read(strSource));
    EXPECT_FALSE(CTempDir::Exists(strSource + ".001"));
    End();
}

// A bare name of the command line is the file of the working folder in the window too: Return
// divides it.
TEST_F(KeyboardXvfbTest, ABareNameOpensTheWindowWithTheFileOfTheWorkingFolder) {
    const std::string strSource = m_dir.WriteRandom("film.bin", 3000, 4);
    s_pX->SetWorkingFolder(m_dir.Path());
    Start({"--parts=2", "film.bin"});
    s_pX->SetWorkingFolder(std::string());
    Type(CKeys().Key("Return"));
    ASSERT_TRUE(TaskRan());
    EXPECT_EQ(CTempDir::Read(strSource + ".001") + CTempDir::Read(strSource + ".002"),
              CTempDir::Read(strSource));
    End();
}

// --yes and --quiet run in the terminal even on a desktop with standard error in a file: no
// window maps, no question waits, and the log holds nothing.
TEST_F(KeyboardXvfbTest, YesAndQuietNeverOpenAWindow) {
    const std::string strSource = m_dir.WriteRandom("film.bin", 3000, 5);
    m_dir.Write("film.bin.001", "old");
    s_pX->Watch();
    const pid_t pid = s_pX->Start(QUARVEL_BINARY, {"-c", "--yes", "--quiet", "/s1000", strSource},
                                  m_dir / "program.log");
    ASSERT_GT(pid, 0);
    EXPECT_EQ(s_pX->WaitForExit(pid, true), 0) << CTempDir::Read(m_dir / "program.log");
    EXPECT_EQ(CTempDir::Read(m_dir / "program.log"), "");
    EXPECT_EQ(CTempDir::Read(strSource + ".001"), CTempDir::Read(strSource).substr(0, 1000));
    for (const auto& event : s_pX->Events())
        EXPECT_FALSE(event.m_bMapped) << event.m_nWindow;
}

// Ctrl+1, Ctrl+2 and Ctrl+3 choose the task at once, with the focus in its first field: the
// keys typed right after them, with no pause, go there.
TEST_F(KeyboardXvfbTest, CtrlDigitsChooseTheTaskForTheKeysAfterThem) {
    const std::string strFilm = m_dir.WriteRandom("film.bin", 3000, 4);
    const std::string strParts = m_dir.WriteRandom("song.bin", 3000, 5);
    const std::string strPart = m_dir.Write("song.bin.001", CTempDir::Read(strParts));
    std::remove(strParts.c_str());
    // Started on Join; About and then Divide, whose file field takes the path typed next.
    Start({"/j", strPart});
    Type(CKeys().Key("ctrl+3").Key("ctrl+1").Text(strFilm).Key("Return"));
    ASSERT_TRUE(TaskRan());
    EXPECT_EQ(CTempDir::Read(strFilm + ".001"), CTempDir::Read(strFilm));
    EXPECT_FALSE(CTempDir::Exists(strParts));
    End();

    // Started on Join again: to Divide and back, and Return joins the listed part.
    Start({"/j", strPart});
    Type(CKeys().Key("ctrl+1").Key("ctrl+2").Key("Return"));
    ASSERT_TRUE(TaskRan());
    EXPECT_EQ(CTempDir::Read(strParts), CTempDir::Read(strPart));
    End();
}

// After a click on a task the focus is in its page's first field (the bar shows none): what is
// typed next replaces the file given at start, and Return divides that one.
TEST_F(KeyboardXvfbTest, AfterAClickOnATaskTheKeysGoToItsFirstField) {
    const std::string strGiven = m_dir.WriteRandom("given.bin", 3000, 6);
    const std::string strTyped = m_dir.WriteRandom("typed.bin", 3000, 7);
    Start({strGiven});
    const std::vector<int> window = s_pX->Geometry(m_nWindow);
    ASSERT_EQ(window.size(), 4u);
    // The bands of the task bar, 64 pixels each, at the window's left below its top edge.
    auto clickBand = [&](int nBand) {
        const int x = window[2] * 29 / 340;
        const int y = window[3] * 2 / 246 + 1 + 64 * nBand + 24;
        ASSERT_TRUE(s_pX->Xdotool({"mousemove", "--window", std::to_string(m_nWindow),
                                   std::to_string(x), std::to_string(y), "click", "1"}));
    };
    clickBand(2);
    clickBand(0);
    Type(CKeys().Text(strTyped).Key("Return"));
    ASSERT_TRUE(TaskRan());
    EXPECT_EQ(CTempDir::Read(strTyped + ".001"), CTempDir::Read(strTyped));
    EXPECT_FALSE(CTempDir::Exists(strGiven + ".001"));
    End();
}

// With a window manager (openbox) on a netbook's screen of 1024 x 600 and a font of some 14
// points (9 points at 150 dots per inch): the window, its title bar and frame included, lies on
// the screen.
TEST(WindowManagerXvfbTest, OnANetbookWithALargeFontTheWholeWindowIsOnTheScreen) {
    CTempDir dir;
    CXvfbSession x(1024, 600);
    ASSERT_TRUE(x.IsUp()) << x.Error();
    x.Watch();
    const char* pszOptions = std::getenv("LSAN_OPTIONS");
    x.SetEnvironment("LSAN_OPTIONS", std::string(pszOptions ? pszOptions : "") +
                                         ":suppressions=" QUARVEL_LSAN_SUPPRESSIONS);
    x.SetEnvironment("QT_FONT_DPI", "150");
    const pid_t pid = x.Start(QUARVEL_BINARY, {}, dir / "program.log");
    ASSERT_GT(pid, 0);
    std::string strFound;
    ASSERT_TRUE(x.Xdotool({"search", "--sync", "--onlyvisible", "--pid", std::to_string(pid),
                           "--name", "^File Quarvel$"},
                          &strFound))
        << CTempDir::Read(dir / "program.log");
    // The window manager comes once the window is on the screen, as where one is restarted:
    // it frames the window where the program put it, and no map of the window can come
    // before the manager is ready for it.
    ASSERT_GT(x.Start("openbox", {}, dir / "openbox.log"), 0);
    const auto nWindow = static_cast<std::uint32_t>(std::stoul(strFound));
    // The frame that the window manager puts around the window is a window of the screen.
    std::uint32_t nFrame = 0;
    ASSERT_TRUE(x.WaitFor([&](const auto& e) {
        if (!e.m_bMapped || e.m_bOverrideRedirect || e.m_nWindow == nWindow)
            return false;
        nFrame = e.m_nWindow;
        return true;
    }));
    const std::vector<int> frame = x.Geometry(nFrame);
    const std::vector<int> inside = x.Geometry(nWindow);
    ASSERT_EQ(frame.size(), 4u);
    ASSERT_EQ(inside.size(), 4u);
    const auto describe = [&] {
        return "frame " + std::to_string(frame[0]) + "," + std::to_string(frame[1]) + " " +
               std::to_string(frame[2]) + "x" + std::to_string(frame[3]) + ", inside " +
               std::to_string(inside[0]) + "," + std::to_string(inside[1]) + " " +
               std::to_string(inside[2]) + "x" + std::to_string(inside[3]);
    };
    // A title bar above the inside, and all of it on the screen.
    EXPECT_GT(inside[1], frame[1]) << describe();
    EXPECT_GE(frame[0], 0) << describe();
    EXPECT_GE(frame[1], 0) << describe();
    EXPECT_LE(frame[0] + frame[2], 1024) << describe();
    EXPECT_LE(frame[1] + frame[3], 600) << describe();
    x.WaitForExit(pid, false);
}

} // namespace

namespace {

// `quarvel -c` from a launcher in the real X server: the progress window alone, its questions
// in boxes over it, which the keyboard answers; the windows that map tell how many boxes came.
class ProgressXvfbTest : public KeyboardXvfbTest {
protected:
    // Starts the program, waits for its progress window and then for its first box, which gets
    // the focus. False when either never came.
    bool StartToTheFirstBox(const std::vector<std::string>& args) {
        s_pX->Watch();
        m_nFirstEvent = s_pX->Events().size();
        m_pid = s_pX->Start(QUARVEL_BINARY, args, m_dir / "program.log");
        if (m_pid <= 0)
            return false;
        const auto mapped = [&](const CXvfbSession::CEvent& e) {
            return e.m_bMapped && !e.m_bOverrideRedirect && e.m_nWindow != m_nWindow;
        };
        if (!s_pX->WaitFor(mapped))
            return false;
        m_nWindow = s_pX->Events().back().m_nWindow;
        if (!s_pX->WaitFor(mapped))
            return false;
        m_nBox = s_pX->Events().back().m_nWindow;
        return s_pX->Xdotool({"windowfocus", "--sync", std::to_string(m_nBox)});
    }

    // The windows that mapped, without menus and tooltips: the progress window and the boxes.
    int MappedWindows() const {
        int nCount = 0;
        const auto& events = s_pX->Events();
        for (std::size_t i = m_nFirstEvent; i < events.size(); ++i)
            nCount += events[i].m_bMapped && !events[i].m_bOverrideRedirect ? 1 : 0;
        return nCount;
    }

    // Waits for the progress window to go, after every box of the run, and for the program's
    // end; its exit status.
    // A box that comes after the first is answered with Return, so that the run ends.
    int Finish() {
        for (;;) {
            const bool bSeen = s_pX->WaitFor([&](const CXvfbSession::CEvent& e) {
                return e.m_nWindow == m_nWindow
                           ? !e.m_bMapped
                           : e.m_bMapped && !e.m_bOverrideRedirect && e.m_nWindow != m_nBox;
            });
            if (!bSeen || s_pX->Events().back().m_nWindow == m_nWindow)
                break;
            m_nBox = s_pX->Events().back().m_nWindow;
            s_pX->Xdotool({"windowfocus", "--sync", std::to_string(m_nBox)});
            Type(CKeys().Key("Return"));
        }
        const int nStatus = s_pX->WaitForExit(m_pid, true);
        m_pid = -1;
        return nStatus;
    }

    std::uint32_t m_nBox = 0;
    // The first event of this run among those the session saw.
    std::size_t m_nFirstEvent = 0;
};

} // namespace

// A divide over five old parts: Yes to All answers the first question and every later one, so
// that one box comes, and every part is replaced.
TEST_F(ProgressXvfbTest, YesToAllOverAReDivideAsksOnce) {
    const std::string strSource = m_dir.WriteRandom("film.bin", 5000, 4);
    for (const char* pszPart : {".001", ".002", ".003", ".004", ".005"})
        m_dir.Write(std::string("film.bin") + pszPart, "old");
    ASSERT_TRUE(StartToTheFirstBox({"-c", "--bytes=1000", strSource}))
        << CTempDir::Read(m_dir / "program.log");
    // Yes has the focus; Yes to All is the next button.
    Type(CKeys().Key("Tab").Key("space"));
    EXPECT_EQ(Finish(), 0) << CTempDir::Read(m_dir / "program.log");
    EXPECT_EQ(MappedWindows(), 2);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(CTempDir::Read(m_dir / ("film.bin.00" + std::to_string(i + 1))),
                  CTempDir::Read(strSource).substr(static_cast<std::size_t>(i) * 1000, 1000));
}

// No, which a join's replace question has as its default, ends the run as the user chose: no
// error box comes after it, and the old file stays.
TEST_F(ProgressXvfbTest, NoEndsTheRunWithoutAnErrorBox) {
    m_dir.WriteRandom("film.bin.001", 300, 1);
    m_dir.WriteRandom("film.bin.002", 300, 2);
    const std::string strOld = m_dir.Write("film.bin", "mine");
    ASSERT_TRUE(StartToTheFirstBox({"-c", "-j", m_dir / "film.bin.001"}))
        << CTempDir::Read(m_dir / "program.log");
    Type(CKeys().Key("Return"));
    EXPECT_EQ(Finish(), 1) << CTempDir::Read(m_dir / "program.log");
    EXPECT_EQ(MappedWindows(), 2);
    EXPECT_EQ(CTempDir::Read(strOld), "mine");
}
