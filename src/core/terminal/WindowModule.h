// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "task/WindowRunner.h"

#include <string>

// Loads the window module installed beside the program and gives its window runner; null with
// the system's reason in strWhy when it cannot.
WindowRunner LoadWindowRunner(std::string& strWhy);

// The window runner of the program: loads the module and hands over to it; when the module
// cannot be loaded, says so on standard error and answers 1.
int RunWindowModule(int nArgc, char** ppArgv, std::span<CTaskSet* const> taskSets, bool bShowDialog,
                    IRunInterrupt* pInterrupt, std::size_t* pnRun);
