#include "operations/RunTask.h"

#include "operations/DivideFile.h"
#include "operations/JoinFiles.h"
#include "task/TaskSet.h"
#include "text/Resource.h"

CTaskResult RunTask(CTaskWnd& wnd, CTaskSet& taskSet) {
    const CRunnerContext ctx{&wnd, &taskSet, &taskSet.Files()};
    CTaskResult result;
    switch (taskSet.GetAction()) {
    case TaskAction::Divide:
        result = DivideFile(ctx);
        break;
    case TaskAction::Join:
        result = JoinFiles(ctx);
        break;
    default:
        result.m_error = IDS_ERR_NO_ACTION;
        break;
    }
    wnd.TaskDone(result);
    return result;
}
