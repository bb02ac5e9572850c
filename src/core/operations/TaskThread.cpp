/*
 * Carries one divide or join to its end and turns each outcome into one error number, which goes
 * both to the window and to the caller. A number that the operation returns passes through
 * unchanged, while a thrown exception is shown as a CError on the window and then reduced to its
 * number. The handlers run from the most specific type to the catch-all, so nothing the operation
 * throws skips the final message.
 */
#include "operations/TaskThread.h"

#include "operations/DivideFile.h"
#include "operations/Error.h"
#include "operations/JoinFiles.h"
#include "platform/FileServices.h"
#include "task/TaskSet.h"
#include "text/Resource.h"

#include <exception>

ErrorNumber TaskThreadProc(TaskThreadParam param) {
    const CRunnerContext ctx{param.m_pProgressWnd, param.m_pTaskSet};
    ErrorNumber nResult = 0;
    try {
        switch (ctx.m_pTaskSet->GetAction()) {
        case TaskAction::Divide:
            nResult = DivideFile(ctx);
            break;
        case TaskAction::Join:
            nResult = JoinFiles(ctx);
            break;
        default:
            nResult = IDS_ERR_NO_ACTION;
            break;
        }
    } catch (const CError& error) {
        error.Show(*ctx.m_pWnd);
        nResult = error.GetError();
    } catch (const CFileException& exception) {
        // CFileException is a std::exception too, so its handler must stand before the general
        // one, or the path and errno would be lost. An errno of 0 gives no system reason, and an
        // empty text takes its place.
        const int nErrno = exception.GetErrno();
        const CError error = CError::Failed(IDS_ERR_OPERATION, exception.GetPath(),
                                            nErrno ? ErrnoText(nErrno) : std::string());
        error.Show(*ctx.m_pWnd);
        nResult = error.GetError();
    } catch (const std::exception& exception) {
        // Not one of the program's own (a library that cannot be loaded, memory): its message
        // is the only reason there is, so it goes with the error.
        const CError error =
            CError::Failed(IDS_ERR_OPERATION, std::string(), std::string(exception.what()));
        error.Show(*ctx.m_pWnd);
        nResult = error.GetError();
    } catch (...) {
        const CError error = CError::Failed(IDS_ERR_OPERATION);
        error.Show(*ctx.m_pWnd);
        nResult = error.GetError();
    }
    ctx.m_pWnd->PostMessage(WM_TASK_DONE, nResult, 0);
    return nResult;
}
