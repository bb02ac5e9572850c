#include "task/TaskSet.h"

#include "platform/FileServices.h"
#include "task/PartName.h"
#include "task/TaskChoices.h"

CTaskSet::CTaskSet(const CTaskChoices& choices)
    : m_pDivideOpt(std::make_unique<CDivideOpt>()), m_pJoinOpt(std::make_unique<CJoinOpt>()),
      m_pNoActionOpt(std::make_unique<CNoActionOpt>()),
      m_pRegistryDB(std::make_unique<CRegistryDB>()) {
    if (choices.m_nAction == TaskJoin) {
        m_nAction = TaskJoin;
        m_pCurOpt = m_pJoinOpt.get();
        m_pJoinOpt->SetJoinedName(choices.m_strJoinedName);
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
            ExpandEarlierParts(choices.m_strFileName, *m_pJoinOpt->GetFileList());
        m_pCurOpt->GetFileList()->Add(choices.m_strFileName);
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
    auto pDivideOpt = std::make_unique<CDivideOpt>();
    auto pJoinOpt = std::make_unique<CJoinOpt>();
    m_pDivideOpt = std::move(pDivideOpt);
    m_pJoinOpt = std::move(pJoinOpt);
    m_nAction = TaskDivide;
    m_pCurOpt = m_pDivideOpt.get();
}

void CTaskSet::ExpandEarlierParts(const std::string& strPart, CFileList& list) {
    std::ptrdiff_t i = static_cast<std::ptrdiff_t>(strPart.size()) - 1;
    while (i >= 0 && strPart[i] >= '0' && strPart[i] <= '9')
        --i;
    if (i < 1 || strPart[i] != '.' || strPart[i - 1] == '/')
        return;
    // The number as a 32-bit value; anything larger is past the bound anyway.
    std::uint64_t n = 0;
    for (std::size_t k = static_cast<std::size_t>(i) + 1; k < strPart.size() && n <= UINT32_MAX;
         ++k)
        n = n * 10u + static_cast<std::uint64_t>(strPart[k] - '0');
    if (n == 0 || n - 1 > MAX_EXPANDED_PARTS)
        return;
    const std::string strStem = strPart.substr(0, static_cast<std::size_t>(i));
    // Parts numbered from zero (split -d): the one before the first comes first.
    const std::string strZero = PartFileName(strStem, 0);
    std::uint8_t nAttributes = 0;
    if (FileServices().GetAttributes(strZero, nAttributes))
        list.Add(strZero);
    for (std::uint64_t k = 1; k < n; ++k)
        list.Add(PartFileName(strStem, k));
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
