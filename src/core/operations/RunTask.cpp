// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/RunTask.h"

#include "operations/DivideFile.h"
#include "operations/DivideStream.h"
#include "operations/JoinFiles.h"
#include "operations/JoinToOutput.h"
#include "task/TaskSet.h"
#include "text/Resource.h"

CTaskResult RunTask(CTaskWnd& wnd, CTaskSet& taskSet) {
    // The context holds bare pointers, so the window, the task set and its file system must
    // outlive the operation.
    const CRunnerContext ctx{&wnd, &taskSet, &taskSet.Files()};
    CTaskResult result;
    switch (taskSet.GetAction()) {
    case TaskAction::Divide:
        result = taskSet.GetDivideOpt()->IsStream() ? DivideStream(ctx) : DivideFile(ctx);
        break;
    case TaskAction::Join:
        result = taskSet.GetJoinOpt()->m_bToStandardOutput ? JoinToOutput(ctx) : JoinFiles(ctx);
        break;
    default:
        // No operation runs here, yet the error travels in the result like any other and still
        // reaches the window through TaskDone.
        result.m_error = IDS_ERR_NO_ACTION;
        break;
    }
    wnd.TaskDone(result);
    return result;
}
