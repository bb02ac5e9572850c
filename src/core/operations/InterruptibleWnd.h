// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operations/Error.h"
#include "platform/TaskWnd.h"
#include "task/WindowRunner.h"

// A worker's window that the run's interrupt stops, in the terminal as in the progress window:
// once the interrupt came the operation aborts at its next step, and from its deletes on an
// interrupt lets them finish. Without an interrupt the window never stops the operation.
class CInterruptibleWnd : public CTaskWnd {
public:
    void CheckAbort() override {
        if (IsInterrupted())
            throw CError::Aborted();
    }
    void EnterLastStep() override {
        if (m_pInterrupt)
            m_pInterrupt->LetFinish();
    }

protected:
    explicit CInterruptibleWnd(IRunInterrupt* pInterrupt) : m_pInterrupt(pInterrupt) {}

    bool IsInterrupted() const { return m_pInterrupt && m_pInterrupt->IsSet(); }
    IRunInterrupt* GetInterrupt() const { return m_pInterrupt; }

private:
    IRunInterrupt* m_pInterrupt;
};
