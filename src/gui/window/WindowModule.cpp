// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the window module: what the program looks up after loading it.
#include "task/WindowRunner.h"
#include "window/QuarvelApp.h"

extern "C" __attribute__((visibility("default"))) int
QuarvelRunWindow(int nArgc, char** ppArgv, std::span<CTaskSet* const> taskSets, bool bShowDialog,
                 IRunInterrupt* pInterrupt, std::size_t* pnRun) {
    return CQuarvelApp::RunWindow(nArgc, ppArgv, taskSets, bShowDialog, pInterrupt, pnRun);
}

// The program and the module must agree on the entry's type.
[[maybe_unused]] constexpr WindowRunner pfnEntry = &QuarvelRunWindow;
