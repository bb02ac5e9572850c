// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/FileSteps.h"

#include "operations/Error.h"
#include "operations/FileIdentities.h"
#include "operations/HashThreads.h"
#include "operations/HiddenFile.h"
#include "operations/PendingFlushes.h"
#include "platform/FileServices.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <cerrno>
#include <set>
#include <utility>

void CheckDestFolder(IFileServices& files, const std::string& strFolder) {
    const std::string strWhy = FolderFailure(files, strFolder);
    if (!strWhy.empty())
        throw CError::Failed(IDS_ERR_DEST_ACCESS, strFolder, strWhy);
}

bool AskToReplace(const CRunnerContext& ctx, const std::string& strPath,
                  const std::string& strMessage, std::uint8_t& nAttributes) {
    if (!ctx.m_pFiles->GetAttributes(strPath, nAttributes))
        return false;
    if (ctx.m_pWnd->Ask(Question::Replace, strMessage, "Confirm File Replace") != Answer::Yes) {
        // Kept because nobody could be asked, not because the user said No.
        if (!ctx.m_pWnd->WasAnswered())
            throw CError::FailedAt(IDS_ERR_NOT_REPLACED, strPath);
        throw CError::Aborted();
    }
    return true;
}

void RemoveExisting(const CRunnerContext& ctx, const std::string& strPath,
                    const std::string& strMessage) {
    std::uint8_t nAttributes = 0;
    if (!AskToReplace(ctx, strPath, strMessage, nAttributes))
        return;
    DeleteOrFail(*ctx.m_pFiles, strPath);
}

void DeleteOrFail(IFileServices& files, const std::string& strPath) {
    if (!files.Delete(strPath))
        throw CError::FromErrno(IDS_ERR_OPERATION, strPath);
}

bool NamesFile(IFileServices& files, const std::string& strPath, const CFileIdentity& identity) {
    CFileIdentity found;
    return files.GetIdentity(strPath, found) && found.IsSameFile(identity);
}

std::string ReplaceQuestion(const std::string& strPath) {
    return strPath + " already exists.\nDo you want to replace it?";
}

std::uint64_t WaitForFreeSpace(const CRunnerContext& ctx, const std::string& strFolder,
                               std::uint64_t nNeeded, bool bMustMeasure, CFileHandle* pInFolder) {
    for (;;) {
        std::uint64_t nFree = 0;
        const bool bMeasured = pInFolder ? pInFolder->GetFreeSpace(nFree)
                                         : ctx.m_pFiles->GetFreeSpace(strFolder, nFree);
        if (!bMeasured) {
            if (bMustMeasure)
                throw CError::FromErrno(IDS_ERR_OPERATION, strFolder);
            return 0;
        }
        if (nFree >= nNeeded)
            return nFree;
        // Room that only looks taken: the parts waiting for their flush give back what the file
        // system holds past their ends once they are closed, and the file written into grows
        // into what it holds already. Only what is still missing then is worth a question.
        if (ctx.m_pWaiting && ctx.m_pWaiting->HasWaiting()) {
            ctx.m_pWaiting->FlushAll();
            continue;
        }
        if (pInFolder && nFree + pInFolder->GetReservedBeyondEnd() >= nNeeded)
            return nFree;
        // Which folder, and how much is missing: the user can make room, or choose another.
        const std::string strSpace =
            FormatTextArgs(IDS_REASON_SPACE, {std::to_string(nNeeded), std::to_string(nFree)});
        if (ctx.m_pWnd->Ask(Question::DiskFull,
                            "There is not enough free space on the destination disk.\n" +
                                ErrorDetail(strFolder, strSpace),
                            "Disk is Full") != Answer::Retry) {
            if (!ctx.m_pWnd->WasAnswered())
                throw CError::Failed(IDS_ERR_NO_SPACE, strFolder, strSpace);
            throw CError::Aborted();
        }
    }
}

CError OpenFailure(IFileServices& files, ErrorNumber nError, const std::string& strPath) {
    const int nErrno = errno;
    CFileStatus status;
    if (files.GetStatus(strPath, status) && status.m_bSpecial)
        return CError::Failed(nError, strPath, LoadText(IDS_REASON_NOT_REGULAR));
    return CError::Failed(nError, strPath, nErrno ? ErrnoText(nErrno) : std::string());
}

void ExpectUnchanged(CFileHandle& file, const CFileIdentity& atOpen, const std::string& strPath) {
    if (!file.GetIdentity().IsUnchangedFrom(atOpen))
        throw CError::Failed(IDS_ERR_OPERATION, strPath, LoadText(IDS_REASON_CHANGED));
}

void ExpectEndOfFile(CFileHandle& file, void* pBuffer, const std::string& strPath) {
    // Where lengths are true, a file that grew was changed, and the look at its identity that
    // follows shows it: the read is needed only where a length can say less than the file holds.
    if (!file.IsLengthTrue() && file.Read(pBuffer, 1) != 0)
        throw CError::Failed(IDS_ERR_OPERATION, strPath, LoadText(IDS_REASON_LONGER));
}

void FlushFolder(IFileServices& files, const std::string& strFolder,
                 const std::string& strFileInIt) {
    if (!files.FlushFolder(strFolder, strFileInIt))
        throw CError::FromErrno(IDS_ERR_OPERATION, strFolder);
}

void DeleteOriginals(const CRunnerContext& ctx, const CFileIdentities& known,
                     const std::vector<std::string>& originals, unsigned nText,
                     const std::string& strComplete) {
    IFileServices& files = *ctx.m_pFiles;
    ctx.m_pWnd->CheckAbort();
    ctx.m_pWnd->StepBegins(nText);
    // The last look, after every flush and every question: between it and the deletes nothing
    // but the check for an interrupt, which touches no file.
    known.Confirm(files);
    ctx.m_pWnd->CheckAbort();
    ctx.m_pWnd->EnterLastStep();
    std::set<std::string> deleted;
    std::set<std::pair<std::uint64_t, std::uint64_t>> deletedFiles;
    for (const std::string& strPath : originals) {
        // A file listed twice goes once.
        if (!deleted.insert(strPath).second)
            continue;
        const CFileIdentity* pKnown = known.Find(strPath);
        CFileIdentity now;
        // The same file under another spelling of its path, deleted a moment ago.
        if (pKnown && deletedFiles.count({pKnown->m_nDevice, pKnown->m_nInode}) &&
            !files.GetIdentity(strPath, now) && errno == ENOENT)
            continue;
        // Each file right before its own delete: another program may have rewritten it, or
        // saved another under its name, while the ones before it went. Between this look and
        // the delete there is nothing but the call itself.
        const std::string strChange = known.FileChange(files, strPath);
        if (!strChange.empty()) {
            if (strComplete.empty())
                throw CError::Failed(IDS_ERR_OPERATION, strPath, strChange);
            throw CError::Failed(
                IDS_ERR_OPERATION, std::string(),
                FormatTextArgs(IDS_REASON_KEPT, {strComplete, strPath, strChange}));
        }
        if (files.Delete(strPath)) {
            if (pKnown)
                deletedFiles.emplace(pKnown->m_nDevice, pKnown->m_nInode);
            continue;
        }
        const int nErrno = errno;
        // The same file under another spelling of its path, deleted a moment ago.
        if (nErrno == ENOENT && pKnown && deletedFiles.count({pKnown->m_nDevice, pKnown->m_nInode}))
            continue;
        if (strComplete.empty()) {
            errno = nErrno;
            throw CError::FromErrno(IDS_ERR_OPERATION, strPath);
        }
        // What was written is complete and stays: the error says so, not only what failed.
        throw CError::Failed(
            IDS_ERR_OPERATION, std::string(),
            FormatTextArgs(IDS_REASON_NOT_DELETED, {strComplete, strPath, ErrnoText(nErrno)}));
    }
}

// A single part is named alone; with more, the text gives the first and the last path as a range.
std::string CompleteText(const std::string& strFirst, const std::string& strLast) {
    return strFirst == strLast ? FormatTextArgs(IDS_COMPLETE_ONE, {strFirst})
                               : FormatTextArgs(IDS_COMPLETE_RANGE, {strFirst, strLast});
}

std::uint64_t CopySpan(CFileHandle& source, CFileHandle& dest, std::uint64_t nCount, void* pBuffer,
                       CHashThreads* pHashes, unsigned nFed) {
    // The hashing route is taken only with both a hasher and a count above zero. The plain route
    // needs pBuffer to hold COPY_BUFFER_SIZE bytes.
    if (pHashes && nFed)
        return pHashes->Copy(source, dest, nCount, nFed);
    return source.CopyTo(dest, nCount, pBuffer, COPY_BUFFER_SIZE);
}

void WriteNewFile(const CRunnerContext& ctx, const std::string& strFolder,
                  const std::string& strPath, const std::string& strText,
                  const CNewFileOptions& options) {
    RemoveExisting(ctx, strPath, options.m_strQuestion);
    WaitForFreeSpace(ctx, strFolder, strText.size(), true);
    // As private as the file divided: the list names every part, the script and the batch file
    // tell where they are.
    const std::uint32_t nMode = ctx.m_pSource ? CopiedMode(ctx.m_pSource->m_nMode) : FILE_MODE_NEW;
    CHiddenFile hidden(*ctx.m_pFiles, strFolder, options.m_strSourceName, nMode, ctx.m_pSource,
                       options.m_nOpenError, strPath);
    hidden.File().Write(strText.data(), strText.size());
    if (options.m_bFlush)
        hidden.File().Flush();
    // A name that appeared since the question is not replaced.
    auto pFile = hidden.PutInPlace(false);
    // The rename changes the change time: what the check before the deletes expects is taken
    // after it, from the open file.
    if (options.m_bFlush && ctx.m_pWritten)
        ctx.m_pWritten->Add(strPath, pFile->GetIdentity());
    pFile->Close();
}
