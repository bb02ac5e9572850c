// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>

class CTaskSet;
class IRunInterrupt;

// The window's part of the run: the main dialog, or with /c on a desktop the progress window
// alone. The command line and the decision for the terminal belong to the core's start-up
// (terminal/StartUp.h), which hands over here.
class CQuarvelApp {
public:
    // The window runner of RunQuarvel: creates the application object (Qt sees only the
    // program's name) and runs the main dialog for the first task set, or the progress window
    // for each in turn (1 when any of them failed). Once pInterrupt is set, a running task stops
    // at its next step, every box answers No or Cancel, and the windows close; no further task
    // set starts. *pnRun, when given, tells how many task sets were run, from the first.
    static int RunWindow(int nArgc, char** ppArgv, std::span<CTaskSet* const> taskSets,
                         bool bShowDialog, IRunInterrupt* pInterrupt = nullptr,
                         std::size_t* pnRun = nullptr);

    // Dialog mode: the main dialog, modally. Needs a QApplication.
    static int RunMainDialog(CTaskSet& taskSet, IRunInterrupt* pInterrupt = nullptr);
    // /c in a window: the progress window alone, ended by the task's end. Needs a QApplication.
    static int RunProgressWindow(CTaskSet& taskSet, IRunInterrupt* pInterrupt = nullptr);
};
