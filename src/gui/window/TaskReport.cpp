// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/TaskReport.h"

#include "operations/Leftovers.h"
#include "operations/RunReport.h"
#include "task/PartName.h"
#include "task/TaskSet.h"
#include "text/Resource.h"
#include "text/StringTable.h"

// Turns the result of an ended run into the text and folder link that the main window shows. The
// error number and the two flags choose at most one main line; a failure that fits no branch
// leaves both line and folder empty. Notes are then appended whatever the outcome, so even such a
// failure can yield text. The task set must hold the options of its own action, since they are
// dereferenced here.
CTaskReport ReportOf(const CTaskSet& taskSet, const CTaskResult& result, bool bStoppedByUser,
                     bool bReachedLastStep) {
    CTaskReport report;
    const bool bJoin = taskSet.GetAction() == TaskAction::Join;
    // The casts give both branches one type, so that opt binds to the task's own options without a
    // copy.
    const CTaskOpt& opt = bJoin ? static_cast<const CTaskOpt&>(*taskSet.GetJoinOpt())
                                : static_cast<const CTaskOpt&>(*taskSet.GetDivideOpt());
    if (result.m_error == 0) {
        report.m_strLine = DoneLine(taskSet, result);
        report.m_strFolder = opt.GetDestFolder();
    } else if (result.m_error == IDS_ERR_ABORTED && bStoppedByUser) {
        // A stopped join sets no folder, so the report offers no link.
        if (bJoin) {
            report.m_strLine =
                FormatTextArgs(IDS_DONE_STOPPED_JOIN, {taskSet.GetJoinOpt()->GetJoinedName()});
        } else {
            report.m_strLine = FormatTextArgs(
                IDS_DONE_STOPPED_DIVIDE,
                {LastPathComponent(taskSet.GetDivideOpt()->GetFileList()->GetText(0)),
                 opt.GetDestFolder()});
            report.m_strFolder = opt.GetDestFolder();
        }
    } else if (bReachedLastStep) {
        // A stop by the user is tested first, so it keeps its own line even when the last step was
        // reached.
        report.m_strLine = LoadText(IDS_DONE_PARTIAL);
        report.m_strFolder = opt.GetDestFolder();
    }
    // What the run did not do is worth a line of its own, as in the terminal.
    const std::string strNote =
        bJoin
            ? (result.m_unusedList.empty() ? std::string()
                                           : FormatText(IDS_NOTE_LIST_UNUSED, result.m_unusedList))
            : (result.m_leftoversKept.empty()
                   ? std::string()
                   : FormatText(IDS_NOTE_LEFTOVERS_KEPT, NamesOf(result.m_leftoversKept)));
    // Each on a line of its own, appended piece by piece (a Release build's restrict warning
    // takes a concatenation of temporaries for an overlap).
    const auto addLine = [&report](const std::string& strLine) {
        // The break goes only between lines: with no main line and two notes, the text is note,
        // break, note.
        if (!report.m_strLine.empty())
            report.m_strLine += '\n';
        report.m_strLine += strLine;
    };
    if (!strNote.empty())
        addLine(strNote);
    for (const std::string& strHidden : result.m_removedHidden)
        addLine(FormatText(IDS_NOTE_HIDDEN_REMOVED, strHidden));
    return report;
}
