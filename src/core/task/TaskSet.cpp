#include "task/TaskSet.h"

#include "task/PartName.h"
#include "task/TaskChoices.h"

CTaskSet::CTaskSet(const CTaskChoices& choices, IFileServices& files)
    : m_pFiles(&files), m_pDivideOpt(std::make_unique<CDivideOpt>(files)),
      m_pJoinOpt(std::make_unique<CJoinOpt>(files)),
      m_pNoActionOpt(std::make_unique<CNoActionOpt>(files)),
      m_pRegistryDB(std::make_unique<CRegistryDB>()) {
    if (choices.m_nAction == TaskJoin) {
        m_nAction = TaskJoin;
        m_pCurOpt = m_pJoinOpt.get();
        m_pJoinOpt->SetJoinedName(choices.m_strJoinedName);
        m_pJoinOpt->m_bNoCheck = choices.m_bNoCheck ? 1 : 0;
    } else {
        m_nAction = TaskDivide;
        m_pCurOpt = m_pDivideOpt.get();
        m_pDivideOpt->SetPartSize(choices.m_nPartSize);
        m_pDivideOpt->SetPartCount(choices.m_nPartCount);
        m_pDivideOpt->m_bByPartCount = choices.m_bByPartCount ? 1 : 0;
        m_pDivideOpt->m_bCreateBatch = choices.m_bCreateBatch ? 1 : 0;
        m_pDivideOpt->m_bCreateChecksums = choices.m_bCreateChecksums ? 1 : 0;
        m_pDivideOpt->m_bCreateScript = choices.m_bCreateScript ? 1 : 0;
    }
    m_pCurOpt->SetDestFolder(choices.m_strDestFolder);
    m_pCurOpt->m_bDeleteOriginals = choices.m_bDeleteOriginals ? 1 : 0;

    if (m_nAction == TaskJoin && choices.m_fileNames.size() > 1) {
        // Several files are the list itself, in the order given.
        for (const std::string& strName : choices.m_fileNames)
            m_pJoinOpt->GetFileList()->Add(strName);
    } else if (!choices.m_strFileName.empty()) {
        if (m_nAction == TaskJoin)
            m_pJoinOpt->ExpandParts(choices.m_strFileName);
        else
            m_pDivideOpt->GetFileList()->Add(choices.m_strFileName);
    }
}

TaskAction CTaskSet::SetAction(TaskAction nAction) {
    m_nAction = nAction;
    if (nAction == TaskDivide)
        m_pCurOpt = m_pDivideOpt.get();
    else if (nAction == TaskJoin)
        m_pCurOpt = m_pJoinOpt.get();
    else
        m_pCurOpt = m_pNoActionOpt.get();
    return m_nAction;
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
    m_nAction = TaskDivide;
    m_pCurOpt = m_pDivideOpt.get();
}

void CTaskSet::UseFileServices(IFileServices& files) {
    m_pFiles = &files;
    for (CTaskOpt* pOpt :
         {static_cast<CTaskOpt*>(m_pDivideOpt.get()), static_cast<CTaskOpt*>(m_pJoinOpt.get()),
          static_cast<CTaskOpt*>(m_pNoActionOpt.get())})
        pOpt->GetFileList()->UseFileServices(files);
}

void DeriveDestination(CTaskSet& taskSet) {
    CTaskOpt* pOpt = taskSet.GetAction() == TaskJoin ? static_cast<CTaskOpt*>(taskSet.GetJoinOpt())
                                                     : taskSet.GetDivideOpt();
    if (pOpt->GetFileList()->IsEmpty())
        return;
    const std::string strFirst = pOpt->GetFileList()->GetText(0);
    if (pOpt->GetDestFolder().empty())
        pOpt->SetDestFolder(FolderOfPath(strFirst));
    if (taskSet.GetAction() == TaskJoin && taskSet.GetJoinOpt()->GetJoinedName().empty())
        taskSet.GetJoinOpt()->SetJoinedName(SuggestNameFromPart(strFirst));
}
