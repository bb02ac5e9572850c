// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "task/WindowRunner.h"

#include <atomic>
#include <csignal>
#include <iterator>

// Ctrl-C, SIGTERM and SIGHUP during a run, in the terminal or in a window. While an object of
// this class lives, the first of them only marks the run as interrupted and wakes a question
// that waits for input: the run then stops at its next step, as if the user had answered No, so
// that it never goes on to delete an original and removes what it was writing. Once a run has begun
// to delete its originals it finishes: an interrupt then waits for the deletes to end, and the run
// has succeeded. A second signal of the same kind ends the process at once, which is safe too:
// nothing is left half deleted that a finished run would not leave. Once the last run has ended
// (RunEnded) the signals are ignored: a finished run ends with its own status. A signal that the
// run was started with ignored (nohup) stays ignored.
//
// A write to standard error that waits for room (a full pipe, a terminal on hold) gives way to
// the first signal at once: where standard error is a pipe or a terminal, the handler puts a
// description of it that never waits in its place, so that the write, restarted after the
// handler, fails at once and the run goes on to its next step and stops there. What does not
// fit from then on is dropped.
class CInterrupt : public IRunInterrupt {
public:
    CInterrupt();
    ~CInterrupt();
    CInterrupt(const CInterrupt&) = delete;
    CInterrupt& operator=(const CInterrupt&) = delete;

    bool IsSet() const override;
    // Readable once the interrupt came: a wait for input polls it beside its own descriptor.
    int GetWakeFd() const override { return m_fdWake[0]; }
    // The run deletes its originals from now on: done is done, an interrupt no longer ends it.
    void LetFinish() override;
    // The program's last run has ended: a signal that comes from now on is ignored, also once
    // this object is gone, and the program ends with the run's status.
    void RunEnded() override;
    // Whether the program is to end by the signal after a run: it was interrupted, and it either
    // stopped before its last step or leaves further runs (bMoreToCome) undone.
    bool ShouldEnd(bool bMoreToCome) const;
    // Ends the process by the signal that interrupted the run when ShouldEnd, so that a shell
    // running it in a loop stops too; otherwise returns, ready for the next run.
    void EndIfSet(bool bMoreToCome = false);

    // The signals that interrupt a run.
    static constexpr int SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

private:
    int m_fdWake[2] = {-1, -1};
    struct sigaction m_oldActions[std::size(SIGNALS)]{};
    bool m_bInstalled[std::size(SIGNALS)] = {};
    std::atomic<bool> m_bFinishing{false};
    // Standard error as it was, for the end, where the handler may put another in its place.
    int m_fdErrSaved = -1;
};
