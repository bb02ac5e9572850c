#include "operations/RunReport.h"

#include "operations/ProgressFigures.h"
#include "task/PartName.h"
#include "task/TaskSet.h"
#include "text/Resource.h"
#include "text/StringTable.h"

std::string DoneLine(const CTaskSet& taskSet, const CTaskResult& result) {
    std::string strLine;
    if (taskSet.GetAction() == TaskAction::Join) {
        const CJoinOpt& join = *taskSet.GetJoinOpt();
        const std::string strCount = std::to_string(join.GetFileList()->GetCount());
        strLine =
            join.GetFileList()->GetCount() == 1
                ? FormatTextArgs(IDS_DONE_JOINED_ONE, {join.GetJoinedName(), join.GetDestFolder()})
                : FormatTextArgs(IDS_DONE_JOINED,
                                 {join.GetJoinedName(), strCount, join.GetDestFolder()});
        if (!result.m_checkedList.empty())
            strLine += FormatTextArgs(IDS_DONE_CHECKED, {result.m_checkedList});
        if (result.m_originalsDeleted)
            strLine += LoadText(IDS_DONE_PARTS_DELETED);
        return strLine;
    }
    const CDivideOpt& divide = *taskSet.GetDivideOpt();
    const std::string strName = LastPathComponent(divide.GetFileList()->GetText(0));
    const std::string strSize = CProgressFigures::FormatBytes(result.m_firstPartSize);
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
