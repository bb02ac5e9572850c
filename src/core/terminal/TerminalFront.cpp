#include "terminal/TerminalFront.h"

#include "operations/Leftovers.h"
#include "operations/TaskThread.h"
#include "task/TaskSet.h"
#include "terminal/TerminalWnd.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <vector>

int RunInTerminal(CTaskSet& taskSet, const CTerminalChoices& choices, std::FILE* pOut,
                  std::FILE* pIn) {
    DeriveDestination(taskSet);
    const ErrorNumber nError = taskSet.Validate();
    if (nError != 0) {
        CTerminalWnd::PrintError(pOut, LoadText(IDS_ERROR_CAPTION), LoadText(nError),
                                 taskSet.GetErrorDetail());
        return 1;
    }
    // A part after the one given is worth a word: the join stops at the given one.
    if (taskSet.GetAction() == TaskJoin && !taskSet.GetJoinOpt()->m_strNextPart.empty())
        std::fprintf(pOut, "%s\n",
                     FormatText(IDS_NOTE_NEXT_PART, taskSet.GetJoinOpt()->m_strNextPart).c_str());
    CTerminalWnd wnd(taskSet.GetAction(), pOut, pIn, choices);
    if (choices.m_bInteractive && !choices.m_bQuiet) {
        const bool bJoin = taskSet.GetAction() == TaskJoin;
        const CFileList& list =
            bJoin ? *taskSet.GetJoinOpt()->GetFileList() : *taskSet.GetDivideOpt()->GetFileList();
        std::vector<std::uint64_t> sizes;
        for (std::uint32_t i = 0; i < (bJoin ? list.GetCount() : 1); ++i)
            sizes.push_back(list.GetFileSize(i));
        wnd.SetFileSizes(std::move(sizes));
    }
    const ErrorNumber nResult = TaskThreadProc(TaskThreadParam{&wnd, &taskSet});
    const CJoinOpt& join = *taskSet.GetJoinOpt();
    if (taskSet.GetAction() == TaskJoin && !join.m_strUnusedList.empty())
        std::fprintf(pOut, "%s\n", FormatText(IDS_NOTE_LIST_UNUSED, join.m_strUnusedList).c_str());
    const CDivideOpt& divide = *taskSet.GetDivideOpt();
    if (taskSet.GetAction() == TaskDivide && !divide.m_leftoversKept.empty())
        std::fprintf(pOut, "%s\n",
                     FormatText(IDS_NOTE_LEFTOVERS_KEPT, NamesOf(divide.m_leftoversKept)).c_str());
    if (nResult == IDS_ERR_LIST_UNREADABLE || nResult == IDS_ERR_LIST_MISMATCH)
        std::fprintf(pOut, "%s\n", LoadText(IDS_NOTE_NO_CHECK).c_str());
    if (nResult != 0)
        return 1;
    if (!choices.m_bQuiet && taskSet.GetAction() == TaskJoin &&
        !taskSet.GetJoinOpt()->m_strCheckedList.empty())
        std::fprintf(pOut, "%s%s\n", LoadText(IDS_CHECKED_AGAINST).c_str(),
                     taskSet.GetJoinOpt()->m_strCheckedList.c_str());
    return 0;
}
