#include "operations/DivideFile.h"

#include "operations/ChecksumList.h"
#include "operations/Error.h"
#include "operations/FileIdentities.h"
#include "operations/FileSteps.h"
#include "operations/PendingFlushes.h"
#include "operations/RejoinBatch.h"
#include "operations/RejoinScript.h"
#include "operations/Sha256.h"
#include "platform/FileServices.h"
#include "task/PartName.h"
#include "task/TaskSet.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

ErrorNumber DivideFile(const CRunnerContext& runner) {
    IFileServices& files = FileServices();
    // What this run writes, recorded where the source is deleted afterwards.
    CFileIdentities written;
    CRunnerContext ctx = runner;
    CTaskWnd& wnd = *ctx.m_pWnd;
    CDivideOpt* pOpt = ctx.m_pTaskSet->GetDivideOpt();
    const std::string strFolder = pOpt->GetDestFolder();
    const bool bBatch = pOpt->m_bCreateBatch != 0;
    const bool bDelete = pOpt->m_bDeleteOriginals != 0;
    const bool bChecksums = pOpt->m_bCreateChecksums != 0;
    const bool bScript = pOpt->m_bCreateScript != 0;
    if (bDelete)
        ctx.m_pWritten = &written;

    CheckDestFolder(strFolder);

    const std::string strSource = pOpt->GetFileList()->GetText(0);
    auto pSource = files.OpenRead(strSource);
    if (!pSource)
        throw OpenFailure(IDS_ERR_SOURCE_OPEN, strSource);
    const std::string strSourceName = pSource->GetFileName();
    const CFileIdentity sourceAtOpen = pSource->GetIdentity();
    // Replacing a name that is the source itself (a link to it under a part's name, or the
    // batch file's) would delete the data before it is divided.
    const auto refuseSource = [&](const std::string& strPath) {
        CFileIdentity identity;
        if (files.GetIdentity(strPath, identity) && identity.IsSameFile(sourceAtOpen))
            throw CError::Failed(IDS_ERR_PART_IS_SOURCE, strPath, std::string());
    };
    refuseSource(JoinPath(strFolder, PartFileName(strSourceName, 1)));

    CRejoinBatch batch;
    if (bBatch) {
        if (!CRejoinBatch::CanCarryName(strSourceName))
            throw CError::Failed(IDS_ERR_BATCH_NAME, strSource, std::string());
        refuseSource(JoinPath(strFolder, CRejoinBatch::BatchFileName(strSourceName)));
        batch.Start();
    }
    // Names that the folder cannot hold fail here rather than after the last part.
    if ((bChecksums && CChecksumList::ListFileName(strSourceName).size() > NAME_MAX) ||
        (bScript && CRejoinScript::ScriptFileName(strSourceName).size() > NAME_MAX))
        throw CError::Failed(IDS_ERR_NAME_TOO_LONG, strSource, std::string());
    if (bChecksums)
        refuseSource(JoinPath(strFolder, CChecksumList::ListFileName(strSourceName)));
    if (bScript)
        refuseSource(JoinPath(strFolder, CRejoinScript::ScriptFileName(strSourceName)));
    CChecksumList sums;
    // With the list, every block is hashed on its way from the source to its part: one hash for
    // the part, one for the whole file.
    std::optional<CSha256> partHash;
    std::optional<CSha256> wholeHash;
    if (bChecksums) {
        partHash.emplace();
        wholeHash.emplace();
    }
    CRejoinScript script;
    if (bScript)
        script.Start();

    const std::uint64_t L = sourceAtOpen.m_nSize;
    std::uint64_t R = L;
    std::uint64_t k = 0;
    const std::uint64_t nPartSize = pOpt->GetPartSize();
    const std::uint64_t N =
        pOpt->m_bByPartCount ? pOpt->GetPartCount() : L / nPartSize + (L % nPartSize ? 1 : 0);

    const auto pBuffer = std::make_unique<char[]>(COPY_BUFFER_SIZE);
    CPendingFlushes flushes(bDelete);
    while (R > 0) {
        ++k;
        wnd.PostMessage(WM_PROGRESS_PART, k, static_cast<std::intptr_t>(N));
        const std::string strPartName = PartFileName(strSourceName, k);
        const std::string strPartPath = JoinPath(strFolder, strPartName);
        refuseSource(strPartPath);
        RemoveExisting(ctx, strPartPath, ReplaceQuestion(strPartPath));

        std::uint64_t S = nPartSize;
        if (pOpt->m_bByPartCount) {
            // The parts still to come share the rest, the larger ones first. Past the planned
            // count (a source of fewer bytes than parts) each part takes one byte.
            const std::uint64_t nLeft = k <= N ? N - k + 1 : 1;
            S = R / nLeft + (R % nLeft ? 1 : 0);
        }
        WaitForFreeSpace(ctx, strFolder, std::min(S, R), true);

        auto pPart = files.CreateWrite(strPartPath);
        if (!pPart)
            throw CError::FromErrno(IDS_ERR_PART_OPEN, strPartPath);
        while (S > 0) {
            // Whole spans move at once; the bar hears of every block they covered afterwards,
            // as if each had been copied on its own.
            const std::uint64_t n =
                CopySpan(*pSource, *pPart, std::min(S, COPY_SPAN_SIZE), pBuffer.get(),
                         partHash ? &*partHash : nullptr, wholeHash ? &*wholeHash : nullptr);
            // A source that ends early or grows while it is divided is a failure, never an
            // endless run of empty parts.
            if (n == 0 && R > 0)
                throw CError::Failed(IDS_ERR_OPERATION, strSource, LoadText(IDS_REASON_SHORTER));
            if (n > R)
                throw CError::Failed(IDS_ERR_OPERATION, strSource, LoadText(IDS_REASON_LONGER));
            if (n == 0) {
                // The read that finds the end of the source.
                S = 0;
                wnd.PostMessage(WM_PROGRESS_POS,
                                static_cast<std::uintptr_t>(DividePosition(L, L - R)), 0);
                continue;
            }
            for (std::uint64_t nBlock = 0; nBlock < n;) {
                nBlock += std::min<std::uint64_t>(n - nBlock, COPY_BLOCK_SIZE);
                wnd.PostMessage(WM_PROGRESS_POS,
                                static_cast<std::uintptr_t>(DividePosition(L, L - R + nBlock)), 0);
            }
            S -= n;
            R -= n;
        }
        if (bBatch)
            batch.AddPart(strPartName);
        if (bChecksums)
            sums.AddPart(strPartName, partHash->Finish());
        if (bScript)
            script.AddPart(strPartName);
        if (bDelete)
            written.Add(strPartPath, pPart->GetIdentity());
        flushes.Add(std::move(pPart));
    }
    ExpectEndOfFile(*pSource, pBuffer.get(), strSource);
    ExpectUnchanged(*pSource, sourceAtOpen, strSource);

    if (bBatch)
        batch.FinishAndWrite(ctx, strFolder, strSourceName, bDelete);
    if (bChecksums)
        sums.FinishAndWrite(ctx, strFolder, strSourceName, wholeHash->Finish(), bDelete);
    if (bScript)
        script.FinishAndWrite(ctx, strFolder, strSourceName, bDelete);
    flushes.FlushAll();
    pSource->Close();

    if (bDelete) {
        FlushFolder(strFolder, written.LastPath());
        written.Add(strSource, sourceAtOpen);
        written.Confirm();
        wnd.PostMessage(WM_PROGRESS_TEXT, IDS_PROGRESS_DELETE_ORIGINAL, 0);
        files.ClearReadOnly(strSource);
        if (!files.Delete(strSource))
            throw CError::FromErrno(IDS_ERR_OPERATION, strSource);
    }
    return 0;
}
