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

namespace {

// Feeds the hashes of a copy with the bytes on their way.
class CHashingObserver : public ICopyObserver {
public:
    CHashingObserver(CSha256* pHash, CSha256* pWholeHash)
        : m_pHash(pHash), m_pWholeHash(pWholeHash) {}
    void OnCopied(const void* pBytes, std::size_t nCount) override {
        if (m_pHash)
            m_pHash->Update(pBytes, nCount);
        if (m_pWholeHash)
            m_pWholeHash->Update(pBytes, nCount);
    }

private:
    CSha256* m_pHash;
    CSha256* m_pWholeHash;
};

} // namespace

std::uint64_t CopySpan(CFileHandle& source, CFileHandle& dest, std::uint64_t nCount, void* pBuffer,
                       CSha256* pHash, CSha256* pWholeHash) {
    CHashingObserver observer(pHash, pWholeHash);
    return source.CopyTo(dest, nCount, pBuffer, COPY_BUFFER_SIZE,
                         pHash || pWholeHash ? &observer : nullptr);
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
