#pragma once

#include "terminal/StartUp.h"

#include <string>

// The windows live in a module of their own beside the program, loaded only when a window is
// to open, so that a run in the terminal never maps the window libraries.

// The window module's file name and the name under which it offers its window runner.
constexpr const char* WINDOW_MODULE_NAME = "quarvel_window.so";
constexpr const char* WINDOW_RUNNER_SYMBOL = "QuarvelRunWindow";

// Loads the window module installed beside the program and gives its window runner; null with
// the system's reason in strWhy when it cannot.
WindowRunner LoadWindowRunner(std::string& strWhy);

// The window runner of the program: loads the module and hands over to it; when the module
// cannot be loaded, says so on standard error and answers 1.
int RunWindowModule(int nArgc, char** ppArgv, CTaskSet& taskSet, bool bShowDialog);
