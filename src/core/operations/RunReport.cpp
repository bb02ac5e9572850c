// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/RunReport.h"

#include "operations/Leftovers.h"
#include "operations/ProgressFigures.h"
#include "platform/FileServices.h"
#include "task/PartName.h"
#include "task/TaskSet.h"
#include "text/Resource.h"
#include "text/StringTable.h"

namespace {

// How a line names a stream.
std::string StreamShown(const std::string& strStream) {
    // Only "-" is replaced by words; any other name, /dev/stdin included, is shown as it was
    // given.
    return strStream == STANDARD_STREAM ? LoadText(IDS_STANDARD_INPUT) : strStream;
}

} // namespace

// Picks one base sentence by the action and the number of parts, then appends the optional
// sentences to it, so their order in the line is the order of the tests here. The figures come
// from the result, the names and folders from the task set, which must therefore still hold the
// options the run was made with.
std::string DoneLine(const CTaskSet& taskSet, const CTaskResult& result) {
    std::string strLine;
    if (taskSet.GetAction() == TaskAction::Join && taskSet.GetJoinOpt()->m_bToStandardOutput) {
        strLine =
            FormatTextArgs(IDS_DONE_JOINED_OUTPUT, {std::to_string(result.m_parts),
                                                    CProgressFigures::FormatBytes(result.m_bytes)});
        // An empty list means there is nothing to say about checking, so the sentence is left out
        // rather than shown with a gap.
        if (!result.m_checkedList.empty())
            strLine += FormatTextArgs(IDS_DONE_CHECKED, {result.m_checkedList});
        return strLine;
    }
    if (taskSet.GetAction() == TaskAction::Join) {
        const CJoinOpt& join = *taskSet.GetJoinOpt();
        const std::string strCount = std::to_string(result.m_parts);
        // One part has a sentence of its own, without the count. The arguments are matched by
        // position: the count stands second in the general sentence, where the other has the
        // folder.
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
    // Whatever is not a join is taken for a divide here, and its options are used without a test
    // for null, so the task set must hold them.
    const CDivideOpt& divide = *taskSet.GetDivideOpt();
    const std::string strStream = StreamShown(divide.GetFileList()->GetText(0));
    // A stream that gave no parts returns at once, so neither the byte count nor the sentence
    // about a deleted original follows. A file with no parts goes on to the case for 0 below.
    if (divide.IsStream() && result.m_parts == 0)
        return FormatTextArgs(IDS_DONE_STREAM_EMPTY,
                              {divide.m_strStreamName, strStream, divide.GetDestFolder()});
    const std::string strName = divide.IsStream()
                                    ? divide.m_strStreamName
                                    : LastPathComponent(divide.GetFileList()->GetText(0));
    const std::string strSize = CProgressFigures::FormatBytes(result.m_firstPartSize);
    const std::uint64_t nParts = result.m_parts;
    if (nParts == 0)
        strLine = FormatTextArgs(IDS_DONE_DIVIDED_EMPTY, {strName, divide.GetDestFolder()});
    else if (nParts == 1)
        strLine = FormatTextArgs(IDS_DONE_DIVIDED_ONE, {strName, strSize, divide.GetDestFolder()});
    else
        strLine = FormatTextArgs(
            IDS_DONE_DIVIDED, {strName, std::to_string(nParts), strSize, divide.GetDestFolder()});
    // Names the stream the bytes came from and how many there were, since the sentence before
    // shows only the name given to the parts.
    if (divide.IsStream())
        strLine += FormatTextArgs(IDS_DONE_STREAM,
                                  {CProgressFigures::FormatBytes(result.m_bytes), strStream});
    if (result.m_originalsDeleted)
        strLine += LoadText(IDS_DONE_ORIGINAL_DELETED);
    return strLine;
}
