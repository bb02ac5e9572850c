// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/DivideFile.h"

#include "operations/ChecksumList.h"
#include "operations/Error.h"
#include "operations/FileIdentities.h"
#include "operations/FileSteps.h"
#include "operations/HashThreads.h"
#include "operations/HiddenFile.h"
#include "operations/Leftovers.h"
#include "operations/PendingFlushes.h"
#include "operations/RecipientFiles.h"
#include "operations/RejoinBatch.h"
#include "operations/RejoinScript.h"
#include "platform/FileServices.h"
#include "task/BatchName.h"
#include "task/PartName.h"
#include "task/TaskSet.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <vector>

namespace {

// One divide from its start to its end: the steps, in the order DivideFile takes them, and what
// they hand on to each other.
class CDivide {
public:
    CDivide(const CRunnerContext& runner, CTaskResult& result);

    void OpenSource();
    void CheckOutputNames();
    bool HasBytesLeft() const { return m_nLeft > 0; }
    void CopyNextPart();
    void ExpectSourceWhole();
    void WriteRecipientFiles();
    void OfferToDeleteLeftovers();
    void FlushParts();
    // With --sync the parts' names are on the disk as well before the run ends.
    void FlushFolderForSync();
    bool DeletesOriginal() const { return m_bDelete; }
    void DeleteOriginal();

private:
    // Fails when strPath names the source itself.
    void RefuseSource(const std::string& strPath) const;
    // The size of part k, from the bytes still left.
    std::uint64_t PartSize(std::uint64_t k) const;
    // Waits until the room that a part of nSize bytes from the source's position takes is free.
    void WaitForRoom(CFileHandle& part, std::uint64_t nSize);
    // Copies nSize bytes of the source into the part, reporting the bar's position.
    void CopyIntoPart(CFileHandle& part, std::uint64_t nSize);
    // Tells the bar of the blocks that a span of nSpan bytes covered, nDone bytes before it.
    void ReportSpan(std::uint64_t nDone, std::uint64_t nSpan);
    // Adds the part just written to the recipient files and to the files to flush.
    void RecordPart(const std::string& strPartName, const std::string& strPartPath,
                    std::uint64_t nPartSize, std::unique_ptr<CFileHandle> pPart);

    CRunnerContext m_ctx;
    CTaskWnd& m_wnd;
    IFileServices& m_files;
    CTaskResult& m_result;
    CDivideOpt& m_opt;
    const std::string m_strFolder;
    const bool m_bBatch;
    const bool m_bDelete;
    const bool m_bChecksums;
    const bool m_bScript;
    // Whether the run waits for the disk: before the original goes, or where --sync asks for
    // it. Otherwise the parts are left to the system's write-back, as cp and split leave theirs.
    const bool m_bDurable;
    // What this run writes, recorded where it waits for the disk.
    CFileIdentities m_written;
    std::string m_strSource;
    std::unique_ptr<CFileHandle> m_pSource;
    std::string m_strSourceName;
    CFileIdentity m_sourceAtOpen;
    // The source's length, the bytes not yet copied, the parts begun and the parts planned.
    std::uint64_t m_nLength = 0;
    std::uint64_t m_nLeft = 0;
    std::uint64_t m_nPart = 0;
    std::uint64_t m_nParts = 0;
    // Where the kernel's copy from the source into the parts shares the source's blocks (XFS,
    // btrfs): the blocks' size, 0 where it shares nothing. The free space measured last, and the
    // room taken since.
    std::uint64_t m_nSharedBlock = 0;
    std::uint64_t m_nFree = 0;
    std::uint64_t m_nSinceMeasured = 0;
    CRecipientFiles m_recipientFiles;
    // With the list, every block is hashed on its way from the source to its part: one hash for
    // the part, one for the whole file, side by side.
    enum { PART_HASH, WHOLE_HASH };
    std::optional<CHashThreads> m_hashes;
    // Where the source's times cannot show a change (FAT, FUSE) and it is deleted, it is read
    // again right before the delete and compared with the digest of what was divided.
    bool m_bReread = false;
    std::string m_strWholeDigest;
    std::unique_ptr<char[]> m_pBuffer;
    CPendingFlushes m_flushes;
};

CDivide::CDivide(const CRunnerContext& runner, CTaskResult& result)
    : m_ctx(runner), m_wnd(*runner.m_pWnd), m_files(*runner.m_pFiles), m_result(result),
      m_opt(*runner.m_pTaskSet->GetDivideOpt()), m_strFolder(m_opt.GetDestFolder()),
      m_bBatch(m_opt.m_bCreateBatch), m_bDelete(m_opt.m_bDeleteOriginals),
      m_bChecksums(m_opt.m_bCreateChecksums), m_bScript(m_opt.m_bCreateScript),
      m_bDurable(m_bDelete || m_opt.m_bSync),
      m_recipientFiles(m_bBatch, m_bChecksums, m_bScript, PART_HASH),
      m_pBuffer(std::make_unique<char[]>(COPY_BUFFER_SIZE)), m_flushes(m_bDurable) {
    if (m_bDurable) {
        m_ctx.m_pWritten = &m_written;
        m_ctx.m_pWaiting = &m_flushes;
    }
    m_ctx.m_pSource = &m_sourceAtOpen;
    if (m_bChecksums)
        m_hashes.emplace(2);
}

void CDivide::OpenSource() {
    m_strSource = m_opt.GetFileList()->GetText(0);
    m_pSource = m_files.OpenRead(m_strSource);
    if (!m_pSource)
        throw OpenFailure(m_files, IDS_ERR_SOURCE_OPEN, m_strSource);
    m_strSourceName = m_pSource->GetFileName();
    m_sourceAtOpen = m_pSource->GetIdentity();
    m_nLength = m_nLeft = m_sourceAtOpen.m_nSize;
    // Nothing would be left of an empty file once it went.
    if (m_bDelete && m_nLength == 0)
        throw CError::Failed(IDS_ERR_OPERATION, m_strSource, LoadText(IDS_REASON_EMPTY_DELETE));
    m_bReread = m_bDelete && !m_pSource->TimesShowChanges();
    if (m_bReread && !m_hashes)
        m_hashes.emplace(2);
    const std::uint64_t nPartSize = m_opt.GetPartSize();
    m_nParts = m_opt.m_bByPartCount ? m_opt.GetPartCount()
                                    : m_nLength / nPartSize + (m_nLength % nPartSize ? 1 : 0);
}

void CDivide::RefuseSource(const std::string& strPath) const {
    // Replacing a name that is the source itself (a link to it under a part's name, or the
    // batch file's) would delete the data before it is divided.
    if (NamesFile(m_files, strPath, m_sourceAtOpen))
        throw CError::Failed(IDS_ERR_PART_IS_SOURCE, strPath, std::string());
}

void CDivide::CheckOutputNames() {
    // What a divide of this name that was killed left half written goes first.
    CHiddenFile::RemoveAbandoned(m_files, m_strFolder, m_strSourceName);
    RefuseSource(JoinPath(m_strFolder, PartFileName(m_strSourceName, 1)));
    if (m_bBatch) {
        if (!CBatchName::CanCarryName(m_strSourceName))
            throw CError::Failed(IDS_ERR_BATCH_NAME, m_strSource, std::string());
        RefuseSource(JoinPath(m_strFolder, CBatchName::BatchFileName(m_strSourceName)));
    }
    // Names that the folder cannot hold fail here rather than after the last part.
    const std::string strList = CChecksumList::ListFileName(m_strSourceName);
    const std::string strScript = CRejoinScript::ScriptFileName(m_strSourceName);
    if ((m_bChecksums && strList.size() > MAX_NAME_LENGTH) ||
        (m_bScript && strScript.size() > MAX_NAME_LENGTH))
        throw CError::Failed(IDS_ERR_NAME_TOO_LONG, m_strSource, std::string());
    if (m_bChecksums)
        RefuseSource(JoinPath(m_strFolder, strList));
    if (m_bScript)
        RefuseSource(JoinPath(m_strFolder, strScript));
}

std::uint64_t CDivide::PartSize(std::uint64_t k) const {
    if (!m_opt.m_bByPartCount)
        return m_opt.GetPartSize();
    // The parts still to come share the rest, the larger ones first. Past the planned count (a
    // source of fewer bytes than parts) each part takes one byte.
    const std::uint64_t nLeftParts = k <= m_nParts ? m_nParts - k + 1 : 1;
    return m_nLeft / nLeftParts + (m_nLeft % nLeftParts ? 1 : 0);
}

void CDivide::CopyNextPart() {
    const std::uint64_t k = ++m_nPart;
    m_wnd.CheckAbort();
    m_wnd.PartBegins(k, m_nParts);
    const std::string strPartName = PartFileName(m_strSourceName, k);
    const std::string strPartPath = JoinPath(m_strFolder, strPartName);
    // One look at a name that is free; the source check and the question only where it is taken.
    if (m_files.Exists(strPartPath)) {
        RefuseSource(strPartPath);
        RemoveExisting(m_ctx, strPartPath, ReplaceQuestion(strPartPath));
    }
    const std::uint64_t nSize = PartSize(k);
    // A part is as private as the source, from its first moment, and takes its name only once
    // it holds all its bytes.
    CHiddenFile part(m_files, m_strFolder, m_strSourceName, CopiedMode(m_sourceAtOpen.m_nMode),
                     &m_sourceAtOpen, IDS_ERR_PART_OPEN, strPartPath);
    if (k == 1)
        m_nSharedBlock = part.File().SharedBlockSize(*m_pSource);
    WaitForRoom(part.File(), std::min(nSize, m_nLeft));
    const std::uint64_t nLeftBefore = m_nLeft;
    CopyIntoPart(part.File(), nSize);
    // A name that appeared since the question is not replaced.
    auto pPart = part.PutInPlace(false);
    m_result.m_parts = k;
    if (k == 1)
        m_result.m_firstPartSize = nLeftBefore - m_nLeft;
    RecordPart(strPartName, strPartPath, nLeftBefore - m_nLeft, std::move(pPart));
}

void CDivide::WaitForRoom(CFileHandle& part, std::uint64_t nSize) {
    // Measured through the part, in the folder, and only where the last measure leaves no room
    // to spare, rather than for each of thousands of small parts. A part that does not get its
    // room goes with its hidden name.
    const std::uint64_t nRoom = UnsharedRoom(m_nLength - m_nLeft, 0, nSize, m_nSharedBlock);
    if (m_nPart == 1 || !HasRoomToSpare(m_nFree, m_nSinceMeasured, nRoom)) {
        m_nFree = WaitForFreeSpace(m_ctx, m_strFolder, nRoom, true, &part);
        m_nSinceMeasured = 0;
    }
    m_nSinceMeasured += nRoom;
}

void CDivide::CopyIntoPart(CFileHandle& part, std::uint64_t nSize) {
    while (nSize > 0) {
        const std::uint64_t n = CopySpan(*m_pSource, part, std::min(nSize, COPY_SPAN_SIZE),
                                         m_pBuffer.get(), m_hashes ? &*m_hashes : nullptr,
                                         m_bChecksums ? CHashThreads::ALL : 1u << WHOLE_HASH);
        // A source that ends early or grows while it is divided is a failure, never an endless
        // run of empty parts.
        if (n == 0 && m_nLeft > 0)
            throw CError::Failed(IDS_ERR_OPERATION, m_strSource, LoadText(IDS_REASON_SHORTER));
        if (n > m_nLeft)
            throw CError::Failed(IDS_ERR_OPERATION, m_strSource, LoadText(IDS_REASON_LONGER));
        if (n == 0) {
            // The read that finds the end of the source.
            m_wnd.CheckAbort();
            m_wnd.PositionMoved(DividePosition(m_nLength, m_nLength));
            return;
        }
        ReportSpan(m_nLength - m_nLeft, n);
        nSize -= n;
        m_nLeft -= n;
    }
}

void CDivide::ReportSpan(std::uint64_t nDone, std::uint64_t nSpan) {
    // Whole spans move at once; the bar hears of every block they covered afterwards, as if
    // each had been copied on its own.
    for (std::uint64_t nBlock = 0; nBlock < nSpan;) {
        nBlock += std::min<std::uint64_t>(nSpan - nBlock, COPY_BLOCK_SIZE);
        m_wnd.CheckAbort();
        m_wnd.PositionMoved(DividePosition(m_nLength, nDone + nBlock));
    }
}

void CDivide::RecordPart(const std::string& strPartName, const std::string& strPartPath,
                         std::uint64_t nPartSize, std::unique_ptr<CFileHandle> pPart) {
    m_recipientFiles.AddPart(strPartName, nPartSize, m_hashes ? &*m_hashes : nullptr);
    if (m_bDurable)
        m_written.Add(strPartPath, pPart->GetIdentity());
    m_flushes.Add(std::move(pPart));
}

void CDivide::ExpectSourceWhole() {
    ExpectEndOfFile(*m_pSource, m_pBuffer.get(), m_strSource);
    ExpectUnchanged(*m_pSource, m_sourceAtOpen, m_strSource);
}

void CDivide::WriteRecipientFiles() {
    // The batch file compares the joined file with the list's whole-file line.
    if (m_bChecksums)
        m_strWholeDigest = m_hashes->Finish(WHOLE_HASH);
    m_recipientFiles.Write(m_ctx, m_strFolder, m_strSourceName, m_hashes ? &*m_hashes : nullptr,
                           m_strWholeDigest, m_bDurable);
}

void CDivide::OfferToDeleteLeftovers() {
    // What an earlier divide left beside the new parts would be taken for part of them.
    m_result.m_leftoversKept = ::OfferToDeleteLeftovers(
        m_ctx,
        FindLeftovers(m_strFolder, m_strSourceName, m_nPart,
                      {.m_bBatch = m_bBatch, .m_bChecksums = m_bChecksums, .m_bScript = m_bScript},
                      m_sourceAtOpen, m_files));
}

void CDivide::FlushParts() {
    m_flushes.FlushAll();
    m_pSource->Close();
}

void CDivide::FlushFolderForSync() {
    // A run that deletes the original flushes the folder right before it does.
    if (m_bDurable && !m_bDelete)
        FlushFolder(m_files, m_strFolder, m_written.LastPath());
}

void CDivide::DeleteOriginal() {
    FlushFolder(m_files, m_strFolder, m_written.LastPath());
    if (m_bReread && m_strWholeDigest.empty())
        m_strWholeDigest = m_hashes->Finish(WHOLE_HASH);
    m_written.Add(m_strSource, m_sourceAtOpen, m_bReread ? m_strWholeDigest : std::string());
    // An empty source has no parts to speak of.
    const std::string strComplete =
        m_nPart == 0 ? std::string()
                     : CompleteText(JoinPath(m_strFolder, PartFileName(m_strSourceName, 1)),
                                    JoinPath(m_strFolder, PartFileName(m_strSourceName, m_nPart)));
    DeleteOriginals(m_ctx, m_written, {m_strSource}, IDS_PROGRESS_DELETE_ORIGINAL, strComplete);
    m_result.m_originalsDeleted = true;
}

} // namespace

CTaskResult DivideFile(const CRunnerContext& runner) {
    // The order of the safety rules: every name is checked before anything is written, what an
    // earlier divide left goes only when the user agrees, and all is on the disk and confirmed
    // right before the original goes.
    CTaskResult result;
    try {
        CheckDestFolder(*runner.m_pFiles, runner.m_pTaskSet->GetDivideOpt()->GetDestFolder());
        CDivide divide(runner, result);
        divide.OpenSource();
        divide.CheckOutputNames();
        while (divide.HasBytesLeft())
            divide.CopyNextPart();
        divide.ExpectSourceWhole();
        divide.WriteRecipientFiles();
        divide.OfferToDeleteLeftovers();
        divide.FlushParts();
        divide.FlushFolderForSync();
        if (divide.DeletesOriginal())
            divide.DeleteOriginal();
    } catch (...) {
        result.m_error = ShowFailure(*runner.m_pWnd);
    }
    return result;
}
