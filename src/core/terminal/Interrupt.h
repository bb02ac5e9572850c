#pragma once

// Ctrl-C during a terminal run. While an object of this class lives, the first SIGINT only
// marks the run as interrupted and wakes a question that waits for input: the run then stops
// at its next step, as if the user had answered No, so that it never goes on to delete an
// original. A second SIGINT ends the process at once, which is safe too: an original is
// deleted only by a run that lives on to the end.
class CInterrupt {
public:
    CInterrupt();
    ~CInterrupt();
    CInterrupt(const CInterrupt&) = delete;
    CInterrupt& operator=(const CInterrupt&) = delete;

    bool IsSet() const;
    // Readable once the interrupt came: a wait for input polls it beside its own descriptor.
    int GetWakeFd() const { return m_fdWake[0]; }
    // Ends the process by SIGINT when the run was interrupted, so that a shell running it in a
    // loop stops too; otherwise returns.
    void EndIfSet();

private:
    int m_fdWake[2] = {-1, -1};
    bool m_bInstalled = false;
};
