// SPDX-License-Identifier: GPL-3.0-or-later
#include "task/TaskSet.h"

#include "task/PartName.h"
#include "task/TaskChoices.h"

// Turns the command line's choices into the options of each task and keeps m_pCurOpt on the
// current one, through which Validate and the settings common to the tasks go. The constructor
// fills in the chosen task's options only; the others start with their defaults. Reset replaces
// the divide and join options, so pointers taken from GetDivideOpt and GetJoinOpt end there.
// DeriveDestination reads the first file of the list, so it belongs after the list is filled and
// before Validate, whose base rules refuse an empty destination folder.
CTaskSet::CTaskSet(const CTaskChoices& choices, IFileServices& files)
    : m_pFiles(&files), m_pDivideOpt(std::make_unique<CDivideOpt>(files)),
      m_pJoinOpt(std::make_unique<CJoinOpt>(files)),
      m_pNoActionOpt(std::make_unique<CNoActionOpt>(files)) {
    if (choices.m_action == TaskAction::Join) {
        m_action = TaskAction::Join;
        m_pCurOpt = m_pJoinOpt.get();
        m_pJoinOpt->SetJoinedName(choices.m_strJoinedName);
        m_pJoinOpt->m_bNoCheck = choices.m_bNoCheck;
        m_pJoinOpt->m_bToStandardOutput = choices.m_bToStandardOutput;
    } else {
        // Any action but Join starts as a divide, NoAction included.
        m_action = TaskAction::Divide;
        m_pCurOpt = m_pDivideOpt.get();
        m_pDivideOpt->SetPartSize(choices.m_nPartSize);
        m_pDivideOpt->SetPartCount(choices.m_nPartCount);
        m_pDivideOpt->m_bByPartCount = choices.m_bByPartCount;
        m_pDivideOpt->m_bCreateBatch = choices.m_bCreateBatch;
        m_pDivideOpt->m_bCreateChecksums = choices.m_bCreateChecksums;
        m_pDivideOpt->m_bCreateScript = choices.m_bCreateScript;
        if (choices.m_bStream)
            m_pDivideOpt->m_strStreamName = choices.m_strJoinedName;
    }
    // Goes through m_pCurOpt, so it has to follow the choice of the task above.
    m_pCurOpt->SetDestFolder(choices.m_strDestFolder);
    m_pCurOpt->m_bDeleteOriginals = choices.m_bDeleteOriginals;
    m_pCurOpt->m_bSync = choices.m_bSync;

    if (m_action == TaskAction::Join && choices.m_fileNames.size() > 1) {
        // Several files are the list itself, in the order given.
        for (const std::string& strName : choices.m_fileNames)
            m_pJoinOpt->GetFileList()->Add(strName);
    } else if (!choices.m_strFileName.empty()) {
        // A single name stands for its whole set of parts, while several names are taken as they
        // are.
        if (m_action == TaskAction::Join)
            m_pJoinOpt->ExpandParts(choices.m_strFileName);
        else
            m_pDivideOpt->GetFileList()->Add(choices.m_strFileName);
    }
}

TaskAction CTaskSet::SetAction(TaskAction action) {
    m_action = action;
    if (action == TaskAction::Divide)
        m_pCurOpt = m_pDivideOpt.get();
    else if (action == TaskAction::Join)
        m_pCurOpt = m_pJoinOpt.get();
    else
        m_pCurOpt = m_pNoActionOpt.get();
    return m_action;
}

ErrorNumber CTaskSet::Validate() {
    return m_pCurOpt->Validate();
}

void CTaskSet::Reset() {
    // Both made before either goes: a failure leaves the task set as it was.
    auto pDivideOpt = std::make_unique<CDivideOpt>(*m_pFiles);
    auto pJoinOpt = std::make_unique<CJoinOpt>(*m_pFiles);
    m_pDivideOpt = std::move(pDivideOpt);
    m_pJoinOpt = std::move(pJoinOpt);
    m_action = TaskAction::Divide;
    // The pointer may still hold the address of options destroyed just above, so it is set anew.
    // The NoAction options are kept.
    m_pCurOpt = m_pDivideOpt.get();
}

void CTaskSet::UseFileServices(IFileServices& files) {
    // Kept for Reset, which makes new options from it; the existing file lists hold their own and
    // are switched one by one.
    m_pFiles = &files;
    for (CTaskOpt* pOpt :
         {static_cast<CTaskOpt*>(m_pDivideOpt.get()), static_cast<CTaskOpt*>(m_pJoinOpt.get()),
          static_cast<CTaskOpt*>(m_pNoActionOpt.get())})
        pOpt->GetFileList()->UseFileServices(files);
}

void DeriveDestination(CTaskSet& taskSet) {
    // With NoAction as the current task, the divide options are the ones filled in.
    CTaskOpt* pOpt = taskSet.GetAction() == TaskAction::Join
                         ? static_cast<CTaskOpt*>(taskSet.GetJoinOpt())
                         : taskSet.GetDivideOpt();
    if (pOpt->GetFileList()->IsEmpty())
        return;
    const std::string strFirst = pOpt->GetFileList()->GetText(0);
    // Only empty fields are filled, so a folder or joined name given by the user stays.
    if (pOpt->GetDestFolder().empty())
        pOpt->SetDestFolder(FolderOfPath(strFirst));
    // For movie.avi.001 the name becomes movie.avi; a first file that is no part leaves it empty.
    if (taskSet.GetAction() == TaskAction::Join && taskSet.GetJoinOpt()->GetJoinedName().empty())
        taskSet.GetJoinOpt()->SetJoinedName(SuggestNameFromPart(strFirst));
}
