// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "task/DivideOpt.h"
#include "task/JoinOpt.h"
#include "task/NoActionOpt.h"
#include "task/TaskAction.h"

#include <memory>

struct CTaskChoices;

// The run's model: the current task and the options of each task.
class CTaskSet {
public:
    explicit CTaskSet(const CTaskChoices& choices, IFileServices& files = PosixFileServices());
    CTaskSet(const CTaskSet&) = delete;
    CTaskSet& operator=(const CTaskSet&) = delete;

    TaskAction GetAction() const { return m_action; }
    TaskAction SetAction(TaskAction action);
    CDivideOpt* GetDivideOpt() const { return m_pDivideOpt.get(); }
    CJoinOpt* GetJoinOpt() const { return m_pJoinOpt.get(); }
    ErrorNumber Validate();
    // The file system the task is validated against and runs on.
    IFileServices& Files() const { return *m_pFiles; }
    // From now on the options and the run use files (tests put faults in the way).
    void UseFileServices(IFileServices& files);
    // The detail of the last Validate's error (the entry or folder that failed and why).
    std::string GetErrorDetail() const { return m_pCurOpt->GetErrorDetail(); }
    // The file the last Validate refused, and why (CTaskOpt::GetRefusedEntry).
    std::string GetRefusedEntry() const { return m_pCurOpt->GetRefusedEntry(); }
    PathFault GetRefusedFault() const { return m_pCurOpt->GetRefusedFault(); }
    void Reset();

private:
    IFileServices* m_pFiles;
    TaskAction m_action = TaskAction::Divide;
    // One of the three options below, which the task set owns.
    CTaskOpt* m_pCurOpt = nullptr;
    std::unique_ptr<CDivideOpt> m_pDivideOpt;
    std::unique_ptr<CJoinOpt> m_pJoinOpt;
    std::unique_ptr<CNoActionOpt> m_pNoActionOpt;
};

// Fills in what a run without the pages needs and the command line left open: the folder of
// the first file as destination, and for a join the name suggested by its first part.
void DeriveDestination(CTaskSet& taskSet);
