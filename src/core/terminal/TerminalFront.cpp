#include "terminal/TerminalFront.h"

#include "operations/Leftovers.h"
#include "operations/RunTask.h"
#include "task/PartName.h"
#include "task/TaskSet.h"
#include "terminal/TerminalWnd.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <vector>

namespace {

// A note's line, naming a file or the names of files; nothing where there is none. Notes are
// printed with --quiet too: they tell what the run did not do.
void PrintNote(std::FILE* pOut, unsigned nText, const std::string& strNames) {
    if (!strNames.empty())
        std::fprintf(pOut, "%s\n", FormatText(nText, CTerminalWnd::Shown(strNames)).c_str());
}

// The last line of a run that succeeded: what was written, and where, as the run reports it.
std::string DoneLine(const CTaskSet& taskSet, const CTaskResult& result) {
    std::string strLine;
    if (taskSet.GetAction() == TaskAction::Join) {
        const CJoinOpt& join = *taskSet.GetJoinOpt();
        const std::string strCount = std::to_string(result.m_parts);
        strLine =
            result.m_parts == 1
                ? FormatTextArgs(IDS_DONE_JOINED_ONE, {join.GetJoinedName(), join.GetDestFolder()})
                : FormatTextArgs(IDS_DONE_JOINED,
                                 {join.GetJoinedName(), strCount, join.GetDestFolder()});
        if (!result.m_checkedList.empty())
            strLine += FormatTextArgs(IDS_DONE_CHECKED, {result.m_checkedList});
        if (!result.m_leftOut.empty())
            strLine += FormatTextArgs(IDS_DONE_LEFT_OUT, {NamesOf(result.m_leftOut)});
        if (result.m_originalsDeleted)
            strLine += LoadText(IDS_DONE_PARTS_DELETED);
        return strLine;
    }
    const CDivideOpt& divide = *taskSet.GetDivideOpt();
    const std::string strName = LastPathComponent(divide.GetFileList()->GetText(0));
    const std::string strSize = CTerminalWnd::FormatBytes(result.m_firstPartSize);
    const std::uint64_t nParts = result.m_parts;
    if (nParts == 0)
        strLine = FormatTextArgs(IDS_DONE_DIVIDED_EMPTY, {strName, divide.GetDestFolder()});
    else if (nParts == 1)
        strLine = FormatTextArgs(IDS_DONE_DIVIDED_ONE, {strName, strSize, divide.GetDestFolder()});
    else
        strLine = FormatTextArgs(
            IDS_DONE_DIVIDED, {strName, std::to_string(nParts), strSize, divide.GetDestFolder()});
    if (result.m_originalsDeleted)
        strLine += LoadText(IDS_DONE_ORIGINAL_DELETED);
    return strLine;
}

} // namespace

int RunInTerminal(CTaskSet& taskSet, const CTerminalChoices& choices, std::FILE* pOut,
                  std::FILE* pIn) {
    DeriveDestination(taskSet);
    const ErrorNumber nError = taskSet.Validate();
    if (nError != 0) {
        CTerminalWnd::PrintError(pOut, LoadText(nError), taskSet.GetErrorDetail());
        return 1;
    }
    const bool bJoin = taskSet.GetAction() == TaskAction::Join;
    CTerminalWnd wnd(taskSet.GetAction(), pOut, pIn, choices);
    if (choices.m_bInteractive && !choices.m_bQuiet) {
        const CFileList& list =
            bJoin ? *taskSet.GetJoinOpt()->GetFileList() : *taskSet.GetDivideOpt()->GetFileList();
        std::vector<std::uint64_t> sizes;
        for (std::uint32_t i = 0; i < (bJoin ? list.GetCount() : 1); ++i)
            sizes.push_back(list.GetFileSize(i));
        wnd.SetFileSizes(std::move(sizes));
    }
    const CTaskResult result = RunTask(wnd, taskSet);
    const ErrorNumber nResult = result.m_error;
    if (bJoin)
        for (const std::string& strHidden : result.m_removedHidden)
            PrintNote(pOut, IDS_NOTE_HIDDEN_REMOVED, strHidden);
    if (bJoin)
        PrintNote(pOut, IDS_NOTE_LIST_UNUSED, result.m_unusedList);
    else
        PrintNote(pOut, IDS_NOTE_LEFTOVERS_KEPT, NamesOf(result.m_leftoversKept));
    // Only where the list itself is what stands in the way.
    if (nResult == IDS_ERR_LIST_UNREADABLE || nResult == IDS_ERR_LIST_MISMATCH ||
        nResult == IDS_ERR_LIST_OTHER_DIVIDE)
        std::fprintf(pOut, "%s\n", LoadText(IDS_NOTE_NO_CHECK).c_str());
    if (nResult != 0)
        return 1;
    if (!choices.m_bQuiet)
        std::fprintf(pOut, "%s\n", CTerminalWnd::Shown(DoneLine(taskSet, result)).c_str());
    return 0;
}
