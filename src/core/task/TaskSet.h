#pragma once

#include "task/DivideOpt.h"
#include "task/JoinOpt.h"
#include "task/NoActionOpt.h"
#include "task/RegistryDB.h"
#include "task/TaskAction.h"

#include <memory>

struct CTaskChoices;

// The run's model: the current task, the options of each task and the settings holder.
class CTaskSet {
public:
    explicit CTaskSet(const CTaskChoices& choices, IFileServices& files = PosixFileServices());
    CTaskSet(const CTaskSet&) = delete;
    CTaskSet& operator=(const CTaskSet&) = delete;

    TaskAction GetAction() const { return m_nAction; }
    TaskAction SetAction(TaskAction nAction);
    CDivideOpt* GetDivideOpt() const { return m_pDivideOpt.get(); }
    CJoinOpt* GetJoinOpt() const { return m_pJoinOpt.get(); }
    CRegistryDB* GetRegistryDB() const { return m_pRegistryDB.get(); }
    ErrorNumber Validate();
    // The file system the task is validated against and runs on.
    IFileServices& Files() const { return *m_pFiles; }
    // From now on the options and the run use files (tests put faults in the way).
    void UseFileServices(IFileServices& files);
    // The detail of the last Validate's error (the entry or folder that failed and why).
    std::string GetErrorDetail() const { return m_pCurOpt->GetErrorDetail(); }
    void Reset();

private:
    IFileServices* m_pFiles;
    TaskAction m_nAction = TaskDivide;
    // One of the three options below, which the task set owns.
    CTaskOpt* m_pCurOpt = nullptr;
    std::unique_ptr<CDivideOpt> m_pDivideOpt;
    std::unique_ptr<CJoinOpt> m_pJoinOpt;
    std::unique_ptr<CNoActionOpt> m_pNoActionOpt;
    std::unique_ptr<CRegistryDB> m_pRegistryDB;
};

// Fills in what a run without the pages needs and the command line left open: the folder of
// the first file as destination, and for a join the name suggested by its first part.
void DeriveDestination(CTaskSet& taskSet);
