// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>

class CTaskSet;

// What the program and the window module agree on. The windows live in a module of their own
// beside the program, loaded only when a window is to open, so that a run in the terminal never
// maps the window libraries.

// Ctrl-C, SIGTERM and SIGHUP as the program catches them for the whole run: the window watches
// the descriptor and, once the run is interrupted, stops a running task at its next step and
// closes.
class IRunInterrupt {
public:
    virtual bool IsSet() const = 0;
    // Readable once the interrupt came.
    virtual int GetWakeFd() const = 0;
    // The task deletes its originals from now on: done is done, it finishes them.
    virtual void LetFinish() = 0;
    // The last task of the program has ended and said how: a signal from now on no longer
    // changes the exit status.
    virtual void RunEnded() {}

protected:
    ~IRunInterrupt() = default;
};

// The part of the program that shows windows: the main dialog (bShowDialog) with the first task
// set, or for /c on a desktop the progress window alone for each task set in turn (several files
// to divide). Answers the exit status, and in *pnRun how many of the task sets, from the first,
// it ran: after an interrupt it starts no further one. The program then ends by the signal of an
// interrupt, unless the interrupt came in the deletes of the last task set, which finished.
using WindowRunner = int (*)(int nArgc, char** ppArgv, std::span<CTaskSet* const> taskSets,
                             bool bShowDialog, IRunInterrupt* pInterrupt, std::size_t* pnRun);

// The window module's file name and the name under which it offers its window runner.
constexpr const char* WINDOW_MODULE_NAME = "quarvel_window.so";
constexpr const char* WINDOW_RUNNER_SYMBOL = "QuarvelRunWindow";
