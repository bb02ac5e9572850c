// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/DivideStream.h"

#include "operations/ChecksumList.h"
#include "operations/Error.h"
#include "operations/FileSteps.h"
#include "operations/HashThreads.h"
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
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The stream with the first bytes of the next part read ahead: a part is made only once a byte
// for it has arrived, so that the end of the stream never leaves an empty part behind.
class CReadAhead final : public CFileHandle {
public:
    explicit CReadAhead(std::unique_ptr<CFileHandle> pStream)
        : m_pStream(std::move(pStream)), m_pAhead(std::make_unique<char[]>(AHEAD_SIZE)) {}

    // Waits for the next byte; false at the end of the stream.
    bool HasMore() {
        if (m_nHeld == 0) {
            m_nAt = 0;
            m_nHeld = m_pStream->Read(m_pAhead.get(), AHEAD_SIZE);
        }
        return m_nHeld > 0;
    }

    // As much as asked for, less only at the end: a pipe gives what it holds at the moment,
    // and the hashes take whole blocks far faster than the pieces a writer puts in.
    // A read that fails after some bytes came gives those first: what arrived before a failure
    // goes into the parts, and the failure comes with the next read.
    std::size_t Read(void* pBuffer, std::size_t nCount) override {
        if (m_failure)
            std::rethrow_exception(std::exchange(m_failure, nullptr));
        auto* pBytes = static_cast<char*>(pBuffer);
        std::size_t nDone = 0;
        if (m_nHeld > 0) {
            nDone = std::min(nCount, m_nHeld);
            std::memcpy(pBytes, m_pAhead.get() + m_nAt, nDone);
            Take(nDone);
        }
        while (nDone < nCount) {
            std::size_t n = 0;
            try {
                n = m_pStream->Read(pBytes + nDone, nCount - nDone);
            } catch (...) {
                if (nDone == 0)
                    throw;
                m_failure = std::current_exception();
            }
            if (n == 0)
                break;
            nDone += n;
        }
        return nDone;
    }
    std::uint64_t CopyTo(CFileHandle& dest, std::uint64_t nCount, void* pBuffer,
                         std::size_t nBufferSize) override {
        if (m_nHeld == 0)
            return m_pStream->CopyTo(dest, nCount, pBuffer, nBufferSize);
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(nCount, m_nHeld));
        dest.Write(m_pAhead.get() + m_nAt, n);
        Take(n);
        return n;
    }
    void Write(const void*, std::size_t) override {
        throw CFileException("cannot write '" + GetFileName() + "'", EBADF, GetFileName());
    }
    // A stream tells no length and no identity of its own.
    std::uint64_t GetLength() override { return 0; }
    CFileIdentity GetIdentity() override { return CFileIdentity{}; }
    bool GetFreeSpace(std::uint64_t&) override {
        errno = EINVAL;
        return false;
    }
    void Flush() override {}
    void Close() override { m_pStream->Close(); }
    std::string GetFileName() const override { return m_pStream->GetFileName(); }

private:
    // One block of the hashes: the read ahead goes to them as any other.
    static constexpr std::size_t AHEAD_SIZE = CHashThreads::BLOCK_SIZE;

    void Take(std::size_t n) {
        m_nAt += n;
        m_nHeld -= n;
    }

    std::unique_ptr<CFileHandle> m_pStream;
    std::unique_ptr<char[]> m_pAhead;
    std::size_t m_nAt = 0;
    std::size_t m_nHeld = 0;
    std::exception_ptr m_failure;
};

// One stream's divide from its start to its end, in the order DivideStream takes the steps.
class CStreamDivide {
public:
    CStreamDivide(const CRunnerContext& ctx, CTaskResult& result);

    void CheckOutputNames() const;
    void OpenStream();
    bool HasBytesLeft() { return m_pStream->HasMore(); }
    void CopyNextPart();
    void WriteRecipientFiles();
    void OfferToDeleteLeftovers();
    void Close();

private:
    const CRunnerContext& m_ctx;
    CTaskWnd& m_wnd;
    IFileServices& m_files;
    CTaskResult& m_result;
    CDivideOpt& m_opt;
    const std::string m_strFolder;
    const std::string m_strName;
    const bool m_bBatch;
    const bool m_bChecksums;
    const bool m_bScript;
    std::unique_ptr<CReadAhead> m_pStream;
    CRecipientFiles m_recipientFiles;
    // With the list every block is hashed on its way into its part, for the part and for the
    // whole stream, on threads of their own.
    enum { PART_HASH, WHOLE_HASH };
    std::optional<CHashThreads> m_hashes;
    std::unique_ptr<char[]> m_pBuffer;
    // Nothing waits for the disk: no original goes afterwards.
    CPendingFlushes m_parts{false};
};

CStreamDivide::CStreamDivide(const CRunnerContext& ctx, CTaskResult& result)
    : m_ctx(ctx), m_wnd(*ctx.m_pWnd), m_files(*ctx.m_pFiles), m_result(result),
      m_opt(*ctx.m_pTaskSet->GetDivideOpt()), m_strFolder(m_opt.GetDestFolder()),
      m_strName(m_opt.m_strStreamName), m_bBatch(m_opt.m_bCreateBatch),
      m_bChecksums(m_opt.m_bCreateChecksums), m_bScript(m_opt.m_bCreateScript),
      m_recipientFiles(m_bBatch, m_bChecksums, m_bScript, PART_HASH),
      m_pBuffer(std::make_unique<char[]>(COPY_BUFFER_SIZE)) {
    if (m_bChecksums)
        m_hashes.emplace(2);
}

void CStreamDivide::CheckOutputNames() const {
    // What arrives cannot be read again: names the folder cannot hold fail before it is read.
    const std::string strTooLong = JoinPath(m_strFolder, m_strName);
    if (m_bBatch && !CBatchName::CanCarryName(m_strName))
        throw CError::Failed(IDS_ERR_BATCH_NAME, strTooLong, std::string());
    if ((m_bChecksums && CChecksumList::ListFileName(m_strName).size() > MAX_NAME_LENGTH) ||
        (m_bScript && CRejoinScript::ScriptFileName(m_strName).size() > MAX_NAME_LENGTH) ||
        PartFileName(m_strName, 1).size() > MAX_NAME_LENGTH)
        throw CError::Failed(IDS_ERR_NAME_TOO_LONG, strTooLong, std::string());
}

void CStreamDivide::OpenStream() {
    const std::string strStream = m_opt.GetFileList()->GetText(0);
    auto pStream = m_files.OpenStream(strStream);
    if (!pStream)
        throw CError::FromErrno(IDS_ERR_SOURCE_OPEN, strStream == STANDARD_STREAM
                                                         ? LoadText(IDS_STANDARD_INPUT)
                                                         : strStream);
    m_pStream = std::make_unique<CReadAhead>(std::move(pStream));
}

void CStreamDivide::CopyNextPart() {
    const std::uint64_t k = m_result.m_parts + 1;
    m_wnd.CheckAbort();
    // How many parts there will be is known only at the end.
    m_wnd.PartBegins(k, 0);
    const std::string strPartName = PartFileName(m_strName, k);
    const std::string strPartPath = JoinPath(m_strFolder, strPartName);
    RemoveExisting(m_ctx, strPartPath, ReplaceQuestion(strPartPath));
    auto pPart = m_files.CreateWrite(strPartPath);
    if (!pPart)
        throw CError::FromErrno(IDS_ERR_PART_OPEN, strPartPath);
    // The part counts from its first byte: a failure keeps it with the parts before.
    m_result.m_parts = k;
    std::uint64_t nDone = 0;
    const std::uint64_t nSize = m_opt.GetPartSize();
    const std::uint64_t nBefore = m_result.m_bytes;
    try {
        while (nDone < nSize) {
            const std::uint64_t n =
                CopySpan(*m_pStream, *pPart, std::min(nSize - nDone, COPY_SPAN_SIZE),
                         m_pBuffer.get(), m_hashes ? &*m_hashes : nullptr);
            if (n == 0)
                break;
            nDone += n;
            m_result.m_bytes += n;
            m_wnd.PartBytesDone(nDone);
            m_wnd.CheckAbort();
        }
    } catch (...) {
        // A span that failed halfway wrote what came before the failure: the part tells.
        try {
            m_result.m_bytes = nBefore + pPart->GetLength();
        } catch (const CFileException&) {
        }
        throw;
    }
    if (k == 1)
        m_result.m_firstPartSize = nDone;
    m_recipientFiles.AddPart(strPartName, nDone, m_hashes ? &*m_hashes : nullptr);
    m_parts.Add(std::move(pPart));
}

void CStreamDivide::WriteRecipientFiles() {
    // Nothing to rejoin from an empty stream.
    if (m_result.m_parts == 0)
        return;
    const std::string strWhole = m_bChecksums ? m_hashes->Finish(WHOLE_HASH) : std::string();
    m_recipientFiles.Write(m_ctx, m_strFolder, m_strName, m_hashes ? &*m_hashes : nullptr, strWhole,
                           false);
}

void CStreamDivide::OfferToDeleteLeftovers() {
    // An earlier divide under the same name left more parts, or files this one did not write:
    // they would be taken for part of the new ones.
    m_result.m_leftoversKept = ::OfferToDeleteLeftovers(
        m_ctx,
        FindLeftovers(m_strFolder, m_strName, m_result.m_parts,
                      {.m_bBatch = m_bBatch, .m_bChecksums = m_bChecksums, .m_bScript = m_bScript},
                      CFileIdentity{}, m_files));
}

void CStreamDivide::Close() {
    m_parts.FlushAll();
    m_pStream->Close();
}

} // namespace

CTaskResult DivideStream(const CRunnerContext& ctx) {
    CTaskResult result;
    try {
        CheckDestFolder(*ctx.m_pFiles, ctx.m_pTaskSet->GetDivideOpt()->GetDestFolder());
        CStreamDivide divide(ctx, result);
        divide.CheckOutputNames();
        divide.OpenStream();
        while (divide.HasBytesLeft())
            divide.CopyNextPart();
        // A stream that ended because its writer was interrupted with us is no whole stream.
        ctx.m_pWnd->CheckAbort();
        divide.WriteRecipientFiles();
        if (result.m_parts > 0)
            divide.OfferToDeleteLeftovers();
        divide.Close();
    } catch (...) {
        result.m_error = ShowFailure(*ctx.m_pWnd);
    }
    return result;
}
