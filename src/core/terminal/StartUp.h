// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "task/WindowRunner.h"

#include <string>

// The whole run, as the program's main hands it over: reads the command line; answers --help,
// --version and usage errors (status 2) on its own; runs a /c task in the terminal when that is
// where it belongs; and otherwise builds the task set and hands it to pfnRunWindow. Answers the
// exit status: 0 success, 1 a task that failed or was refused, 2 a usage error.
int RunQuarvel(int nArgc, char** ppArgv, WindowRunner pfnRunWindow);

// Whether a /c run goes to the terminal rather than to the progress window: when standard
// input, output or error is a terminal (the command was typed there, also with its output
// piped into a log), or when there is no screen to show a window on. Only a run with none of
// them on a terminal (a launcher) shows the window. The platforms that draw
// into memory only (offscreen, minimal) count as no screen: nobody could answer a question
// there, and test runs under them expect the terminal. Asked only for a run that the command
// line leaves to the screen: one with --yes or --quiet goes to the terminal whatever these say
// (CCmdLineInfo::m_bTerminalOnly).
bool UseTerminal(bool bOnTerminal, const char* pszDisplay, const char* pszWaylandDisplay,
                 const char* pszQtPlatform);
// Whether a window can open at all: a display, or a platform named for Qt.
bool CanShowWindows(const char* pszDisplay, const char* pszWaylandDisplay,
                    const char* pszQtPlatform);

// A path of the command line as a whole path: a relative one taken in strWorkingFolder
// ("film.avi" in /home/me gives /home/me/film.avi). Without a working folder (it cannot be
// told) a bare name becomes ./NAME. An empty path stays empty.
std::string WholePath(const std::string& strPath, const std::string& strWorkingFolder);
