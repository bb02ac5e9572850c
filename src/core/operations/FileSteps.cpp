#include "operations/FileSteps.h"

#include "operations/Error.h"
#include "platform/FileServices.h"
#include "text/Resource.h"

void RemoveExisting(const CRunnerContext& ctx, const std::string& strPath,
                    const std::string& strMessage) {
    IFileServices& files = FileServices();
    std::uint8_t nAttributes = 0;
    if (!files.GetAttributes(strPath, nAttributes))
        return;
    if (ctx.m_pWnd->MessageBox(strMessage, "Confirm File Replace", MB_YESNO | MB_ICONWARNING) !=
        IDYES)
        throw CError::Aborted();
    files.ClearReadOnly(strPath);
    if (!files.Delete(strPath))
        throw CError::Failed(IDS_ERR_OPERATION);
}

std::string ReplaceQuestion(const std::string& strPath) {
    return strPath + " already exists.\nDo you want to replace it?";
}

void WaitForFreeSpace(const CRunnerContext& ctx, const std::string& strFolder,
                      std::uint64_t nNeeded, bool bMustMeasure) {
    for (;;) {
        std::uint64_t nFree = 0;
        if (!FileServices().GetFreeSpace(strFolder, nFree)) {
            if (bMustMeasure)
                throw CError::Failed(IDS_ERR_OPERATION);
            return;
        }
        if (nFree >= nNeeded)
            return;
        if (ctx.m_pWnd->MessageBox("There is not enough free space on the destination disk.",
                                   "Disk is Full", MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY)
            throw CError::Aborted();
    }
}

void FlushFolder(const std::string& strFolder) {
    if (!FileServices().FlushFolder(strFolder))
        throw CError::Failed(IDS_ERR_OPERATION);
}
