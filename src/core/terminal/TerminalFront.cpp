#include "terminal/TerminalFront.h"

#include "operations/TaskThread.h"
#include "task/PartName.h"
#include "task/TaskSet.h"
#include "terminal/TerminalWnd.h"
#include "text/Resource.h"
#include "text/StringTable.h"

void DeriveDestination(CTaskSet& taskSet) {
    if (taskSet.GetAction() == TaskJoin) {
        CJoinOpt* pOpt = taskSet.GetJoinOpt();
        if (pOpt->GetFileList()->IsEmpty())
            return;
        const std::string strFirst = pOpt->GetFileList()->GetText(0);
        pOpt->SetDestFolder(FolderOfPath(strFirst));
        pOpt->SetJoinedName(SuggestNameFromPart(strFirst));
    } else {
        CDivideOpt* pOpt = taskSet.GetDivideOpt();
        if (pOpt->GetFileList()->IsEmpty())
            return;
        pOpt->SetDestFolder(FolderOfPath(pOpt->GetFileList()->GetText(0)));
    }
}

int RunInTerminal(CTaskSet& taskSet, std::FILE* pOut, std::FILE* pIn, bool bInteractive) {
    DeriveDestination(taskSet);
    const ErrorNumber nError = taskSet.Validate();
    if (nError != 0) {
        std::fprintf(pOut, "%s: %s\n", LoadText(IDS_ERROR_CAPTION).c_str(),
                     LoadText(nError).c_str());
        return 1;
    }
    CTerminalWnd wnd(taskSet.GetAction(), pOut, pIn, bInteractive);
    if (TaskThreadProc(TaskThreadParam{&wnd, &taskSet}) != 0)
        return 1;
    if (taskSet.GetAction() == TaskJoin && !taskSet.GetJoinOpt()->m_strCheckedList.empty())
        std::fprintf(pOut, "%s%s\n", LoadText(IDS_CHECKED_AGAINST).c_str(),
                     taskSet.GetJoinOpt()->m_strCheckedList.c_str());
    return 0;
}
