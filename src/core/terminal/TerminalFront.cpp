// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/TerminalFront.h"

#include "operations/Leftovers.h"
#include "operations/RunReport.h"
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

// "NAME.001", or "NAME.001 to NAME.007": the parts of a stream's divide so far.
std::string PartsWritten(const std::string& strName, std::uint64_t nParts) {
    return PartFileName(strName, 1) +
           (nParts > 1 ? LoadText(IDS_TO) + PartFileName(strName, nParts) : std::string());
}

// Whether the paths are numbered parts of one stem: a set of parts, rather than files named one
// by one.
bool ArePartsOfOneFile(std::initializer_list<std::string> paths) {
    std::string strStem;
    for (const std::string& strPath : paths) {
        CPartName part;
        if (!SplitPartName(strPath, part) || part.m_nDigits == 0 ||
            (!strStem.empty() && part.m_strStem != strStem))
            return false;
        strStem = part.m_strStem;
    }
    return true;
}

// A refused file in words of its own: the window's one text says "you haven't selected any files
// yet, they don't exist, or they are corrupted" of a missing file, a missing part, a folder and a
// pipe alike. Empty for the other refusals, which keep that text and its detail.
std::string RefusedFileText(const CTaskSet& taskSet) {
    const std::string strEntry = CTerminalWnd::Shown(taskSet.GetRefusedEntry());
    const CFileList& list = taskSet.GetAction() == TaskAction::Join
                                ? *taskSet.GetJoinOpt()->GetFileList()
                                : *taskSet.GetDivideOpt()->GetFileList();
    switch (taskSet.GetRefusedFault()) {
    case PathFault::Folder:
        return FormatTextArgs(IDS_REFUSED_FOLDER, {strEntry});
    case PathFault::Stream:
        return FormatTextArgs(IDS_REFUSED_STREAM, {strEntry});
    case PathFault::Missing: {
        const std::string strFirst = list.GetText(0);
        const std::string strLast = list.GetText(list.GetCount() - 1);
        if (taskSet.GetAction() == TaskAction::Join && list.GetCount() > 1 &&
            ArePartsOfOneFile({strFirst, taskSet.GetRefusedEntry(), strLast}))
            return FormatTextArgs(IDS_REFUSED_PART_MISSING,
                                  {strEntry, CTerminalWnd::Shown(LastPathComponent(strFirst)),
                                   CTerminalWnd::Shown(LastPathComponent(strLast))});
        return FormatTextArgs(IDS_REFUSED_NO_FILE, {strEntry});
    }
    default:
        return std::string();
    }
}

} // namespace

int RunInTerminal(CTaskSet& taskSet, const CTerminalChoices& choices, std::FILE* pOut,
                  std::FILE* pIn) {
    DeriveDestination(taskSet);
    const ErrorNumber nError = taskSet.Validate();
    if (nError != 0) {
        const std::string strRefused = nError == IDS_ERR_NO_FILES ? RefusedFileText(taskSet) : "";
        if (strRefused.empty())
            CTerminalWnd::PrintError(pOut, LoadText(nError), taskSet.GetErrorDetail());
        else
            CTerminalWnd::PrintError(pOut, strRefused, std::string());
        return 1;
    }
    const bool bJoin = taskSet.GetAction() == TaskAction::Join;
    const CDivideOpt& divide = *taskSet.GetDivideOpt();
    const bool bStream = !bJoin && divide.IsStream();
    CTerminalWnd wnd(taskSet.GetAction(), pOut, pIn, choices);
    if (bStream) {
        wnd.SetStream();
    } else if (choices.m_bInteractive && !choices.m_bQuiet) {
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
    // What a stream brought cannot be read again: the parts it filled stay, and say how far.
    if (bStream && nResult != 0 && result.m_parts > 0)
        std::fprintf(pOut, "%s\n",
                     CTerminalWnd::Shown(
                         FormatTextArgs(
                             IDS_NOTE_STREAM_PARTS_KEPT,
                             {PartsWritten(JoinPath(divide.GetDestFolder(), divide.m_strStreamName),
                                           result.m_parts),
                              CTerminalWnd::FormatBytes(result.m_bytes)}))
                         .c_str());
    if (nResult != 0)
        return 1;
    if (!choices.m_bQuiet)
        std::fprintf(pOut, "%s\n", CTerminalWnd::Shown(DoneLine(taskSet, result)).c_str());
    return 0;
}
