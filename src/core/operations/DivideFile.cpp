#include "operations/DivideFile.h"

#include "operations/ChecksumList.h"
#include "operations/Error.h"
#include "operations/FileSteps.h"
#include "operations/PendingFlushes.h"
#include "operations/RejoinBatch.h"
#include "operations/RejoinScript.h"
#include "operations/Sha256.h"
#include "platform/FileServices.h"
#include "task/PartName.h"
#include "task/TaskSet.h"
#include "text/Resource.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

ErrorNumber DivideFile(const CRunnerContext& ctx) {
    IFileServices& files = FileServices();
    CTaskWnd& wnd = *ctx.m_pWnd;
    CDivideOpt* pOpt = ctx.m_pTaskSet->GetDivideOpt();
    const std::string strFolder = pOpt->GetDestFolder();
    const bool bBatch = pOpt->m_bCreateBatch != 0;
    const bool bDelete = pOpt->m_bDeleteOriginals != 0;
    const bool bChecksums = pOpt->m_bCreateChecksums != 0;
    const bool bScript = pOpt->m_bCreateScript != 0;

    std::uint8_t nAttributes = 0;
    if (!files.GetAttributes(strFolder, nAttributes) || !(nAttributes & FILE_ATTR_DIRECTORY))
        throw CError::Failed(IDS_ERR_DEST_ACCESS);

    const std::string strSource = pOpt->GetFileList()->GetText(0);
    auto pSource = files.OpenRead(strSource);
    if (!pSource)
        throw CError::Failed(IDS_ERR_SOURCE_OPEN);
    const std::string strSourceName = pSource->GetFileName();

    CRejoinBatch batch;
    if (bBatch) {
        if (!CRejoinBatch::CanCarryName(strSourceName))
            throw CError::Failed(IDS_ERR_BATCH_NAME);
        batch.Start();
    }
    // Names that the folder cannot hold fail here rather than after the last part.
    if ((bChecksums && CChecksumList::ListFileName(strSourceName).size() > NAME_MAX) ||
        (bScript && CRejoinScript::ScriptFileName(strSourceName).size() > NAME_MAX))
        throw CError::Failed(IDS_ERR_NAME_TOO_LONG);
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

    const std::uint64_t L = pSource->GetLength();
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
            throw CError::Failed(IDS_ERR_PART_OPEN);
        while (S > 0) {
            // Whole spans move at once; the bar hears of every block they covered afterwards,
            // as if each had been copied on its own.
            const std::uint64_t n =
                CopySpan(*pSource, *pPart, std::min(S, COPY_SPAN_SIZE), pBuffer.get(),
                         partHash ? &*partHash : nullptr, wholeHash ? &*wholeHash : nullptr);
            // A source that ends early or grows while it is divided is a failure, never an
            // endless run of empty parts.
            if ((n == 0 && R > 0) || n > R)
                throw CError::Failed(IDS_ERR_OPERATION);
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
        flushes.Add(std::move(pPart));
    }
    // Others may still write to the source: one that changed meanwhile is not what the parts
    // hold, even where no read went past its length.
    if (pSource->GetLength() != L)
        throw CError::Failed(IDS_ERR_OPERATION);

    if (bBatch)
        batch.FinishAndWrite(ctx, strFolder, strSourceName, bDelete);
    if (bChecksums)
        sums.FinishAndWrite(ctx, strFolder, strSourceName, wholeHash->Finish(), bDelete);
    if (bScript)
        script.FinishAndWrite(ctx, strFolder, strSourceName, bDelete);
    flushes.FlushAll();
    pSource->Close();

    if (bDelete) {
        FlushFolder(strFolder);
        wnd.PostMessage(WM_PROGRESS_TEXT, IDS_PROGRESS_DELETE_ORIGINAL, 0);
        files.ClearReadOnly(strSource);
        if (!files.Delete(strSource))
            throw CError::Failed(IDS_ERR_OPERATION);
    }
    return 0;
}
