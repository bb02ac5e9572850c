#include "operations/FileSteps.h"

#include "operations/Error.h"
#include "operations/Sha256.h"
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

std::size_t CopyBlock(CFileHandle& source, CFileHandle& dest, void* pBuffer, std::size_t nCount,
                      CSha256* pHash, CSha256* pWholeHash) {
    if (!pHash && !pWholeHash)
        return source.CopyTo(dest, pBuffer, nCount);
    const std::size_t n = source.Read(pBuffer, nCount);
    if (pHash)
        pHash->Update(pBuffer, n);
    if (pWholeHash)
        pWholeHash->Update(pBuffer, n);
    dest.Write(pBuffer, n);
    return n;
}

void WriteNewFile(const CRunnerContext& ctx, const std::string& strFolder,
                  const std::string& strPath, const std::string& strQuestion,
                  const std::string& strText, ErrorNumber nOpenError, bool bFlush) {
    RemoveExisting(ctx, strPath, strQuestion);
    WaitForFreeSpace(ctx, strFolder, strText.size(), true);
    auto pFile = FileServices().CreateWrite(strPath);
    if (!pFile)
        throw CError::Failed(nOpenError);
    pFile->Write(strText.data(), strText.size());
    if (bFlush)
        pFile->Flush();
    pFile->Close();
}
