// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/JoinToOutput.h"

#include "operations/Error.h"
#include "operations/FileSteps.h"
#include "operations/HashThreads.h"
#include "operations/JoinCheck.h"
#include "platform/FileServices.h"
#include "task/PartName.h"
#include "task/TaskSet.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

namespace {

// Where the bytes of a part go while they are only hashed.
class CDiscard final : public CFileHandle {
public:
    std::size_t Read(void*, std::size_t) override { return 0; }
    void Write(const void*, std::size_t) override {}
    std::uint64_t GetLength() override { return 0; }
    CFileIdentity GetIdentity() override { return CFileIdentity{}; }
    bool GetFreeSpace(std::uint64_t&) override { return false; }
    void Flush() override {}
    void Close() override {}
    std::string GetFileName() const override { return std::string(); }
};

// One join onto standard output, in the order JoinToOutput takes the steps.
class CJoinToOutput {
public:
    CJoinToOutput(const CRunnerContext& ctx, CTaskResult& result);

    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_paths.size()); }
    void ReadChecksumList();
    void CheckSizes() const;
    void OpenOutput();
    void WritePart(std::uint32_t i);
    void ConfirmWhole();
    void CloseOutput();

private:
    // Reads part i once for its hashes, writing nothing; fails when it is not the list's.
    void HashPart(std::uint32_t i, CFileHandle& part, std::uint64_t nLength,
                  const std::string& strPart);

    CTaskWnd& m_wnd;
    IFileServices& m_files;
    CTaskResult& m_result;
    CJoinOpt& m_opt;
    const CFileList& m_list;
    // The files joined, in order: the list's, or where the checksum list decides, its parts.
    std::vector<std::string> m_paths;
    CJoinCheck m_check;
    enum { PART_HASH, WHOLE_HASH };
    std::optional<CHashThreads> m_hashes;
    std::unique_ptr<CFileHandle> m_pOutput;
    std::unique_ptr<char[]> m_pBuffer;
};

CJoinToOutput::CJoinToOutput(const CRunnerContext& ctx, CTaskResult& result)
    : m_wnd(*ctx.m_pWnd), m_files(*ctx.m_pFiles), m_result(result),
      m_opt(*ctx.m_pTaskSet->GetJoinOpt()), m_list(*m_opt.GetFileList()),
      m_pBuffer(std::make_unique<char[]>(COPY_BUFFER_SIZE)) {}

void CJoinToOutput::ReadChecksumList() {
    m_check.Prepare(m_files, m_list, !m_opt.m_bNoCheck, m_opt.IsFoundSet());
    m_paths = m_check.GetFiles();
    m_result.m_leftOut = m_check.GetLeftOut();
    m_result.m_unusedList = m_check.GetUnusedList();
    if (m_check.IsUsed())
        m_hashes.emplace(m_check.NeedsWholeHash() ? 2 : 1);
}

void CJoinToOutput::CheckSizes() const {
    // What the reader gets cannot be taken back: without a list, the parts of one set must at
    // least be as large as a set's parts are, each but the last of the first one's size and the
    // last not larger, before the first byte goes out.
    if (m_check.IsUsed() || GetCount() < 2)
        return;
    CPartName first;
    if (!SplitPartName(m_paths[0], first) || first.m_nDigits == 0)
        return;
    std::uint64_t nPartSize = 0;
    for (std::uint32_t i = 0; i < GetCount(); ++i) {
        const std::string strPart = m_paths[i];
        CPartName part;
        if (!SplitPartName(strPart, part) || part.m_strStem != first.m_strStem)
            return;
        CFileStatus status;
        if (!m_files.GetStatus(strPart, status))
            throw CError::FromErrno(IDS_ERR_SOURCE_OPEN, strPart);
        if (i == 0)
            nPartSize = status.m_nSize;
        const bool bLast = i + 1 == GetCount();
        if (bLast ? status.m_nSize > nPartSize : status.m_nSize != nPartSize)
            throw CError::Failed(
                IDS_ERR_OPERATION, strPart,
                FormatTextArgs(IDS_REASON_SET_SIZE,
                               {std::to_string(status.m_nSize), std::to_string(nPartSize)}));
    }
}

void CJoinToOutput::OpenOutput() {
    m_pOutput = m_files.OpenStandardOutput();
    if (!m_pOutput)
        throw CError::FromErrno(IDS_ERR_JOINED_OPEN, LoadText(IDS_STANDARD_OUTPUT));
}

void CJoinToOutput::HashPart(std::uint32_t i, CFileHandle& part, std::uint64_t nLength,
                             const std::string& strPart) {
    const std::string* pListed = m_check.PartHash(i);
    const unsigned nFed =
        (pListed ? 1u << PART_HASH : 0) | (m_check.NeedsWholeHash() ? 1u << WHOLE_HASH : 0);
    CDiscard discard;
    for (std::uint64_t nDone = 0; nDone < nLength;) {
        const std::uint64_t n = m_hashes->Copy(part, discard, nLength - nDone, nFed);
        if (n == 0)
            throw CError::Failed(IDS_ERR_OPERATION, strPart, LoadText(IDS_REASON_SHORTER));
        nDone += n;
        m_wnd.CheckAbort();
    }
    // No byte of a damaged part reaches the reader.
    if (pListed && m_hashes->Finish(PART_HASH) != *pListed)
        throw CError::Failed(IDS_ERR_PART_DAMAGED, strPart, LoadText(IDS_REASON_OUTPUT_STOPPED));
}

void CJoinToOutput::WritePart(std::uint32_t i) {
    m_wnd.CheckAbort();
    m_wnd.PartBegins(i + 1, GetCount());
    m_wnd.PositionMoved(JoinPosition(i, GetCount()));
    const std::string strPart = m_paths[i];
    auto pPart = m_files.OpenRead(strPart);
    if (!pPart)
        throw OpenFailure(m_files, IDS_ERR_SOURCE_OPEN, strPart);
    const CFileIdentity atOpen = pPart->GetIdentity();
    if (m_hashes) {
        // Checked first, then read again for the copy: the kernel moves the bytes of the second
        // read from the page cache to the pipe, and the file must be the one that was checked.
        HashPart(i, *pPart, atOpen.m_nSize, strPart);
        ExpectEndOfFile(*pPart, m_pBuffer.get(), strPart);
        ExpectUnchanged(*pPart, atOpen, strPart);
        pPart = m_files.OpenRead(strPart);
        if (!pPart)
            throw OpenFailure(m_files, IDS_ERR_SOURCE_OPEN, strPart);
        if (!pPart->GetIdentity().IsSameFile(atOpen))
            throw CError::Failed(IDS_ERR_OPERATION, strPart, LoadText(IDS_REASON_REPLACED));
    }
    std::uint64_t nDone = 0;
    try {
        while (nDone < atOpen.m_nSize) {
            const std::uint64_t n =
                CopySpan(*pPart, *m_pOutput, std::min(atOpen.m_nSize - nDone, JOIN_SPAN_SIZE),
                         m_pBuffer.get());
            if (n == 0)
                throw CError::Failed(IDS_ERR_OPERATION, strPart, LoadText(IDS_REASON_SHORTER));
            nDone += n;
            m_result.m_bytes += n;
            m_wnd.PartBytesDone(nDone);
            m_wnd.CheckAbort();
        }
    } catch (const CFileException& e) {
        // The reader went away (a head that has read enough, a pager closed).
        if (e.GetErrno() == EPIPE)
            throw CError::Failed(IDS_ERR_READER_GONE);
        throw;
    }
    ExpectEndOfFile(*pPart, m_pBuffer.get(), strPart);
    ExpectUnchanged(*pPart, atOpen, strPart);
    pPart->Close();
    m_result.m_parts = i + 1;
}

void CJoinToOutput::ConfirmWhole() {
    try {
        m_check.Confirm(m_check.NeedsWholeHash() ? m_hashes->Finish(WHOLE_HASH) : std::string());
    } catch (const CError& e) {
        // The bytes are out already: the reader is told not to use them.
        throw CError::Failed(IDS_ERR_OUTPUT_MISMATCH, e.GetPath(), e.GetReason());
    }
    if (m_check.IsUsed())
        m_result.m_checkedList = LastPathComponent(m_check.GetListPath());
}

void CJoinToOutput::CloseOutput() {
    try {
        m_pOutput->Close();
    } catch (const CFileException& e) {
        if (e.GetErrno() == EPIPE)
            throw CError::Failed(IDS_ERR_READER_GONE);
        throw;
    }
}

} // namespace

CTaskResult JoinToOutput(const CRunnerContext& ctx) {
    CTaskResult result;
    try {
        CJoinToOutput join(ctx, result);
        join.ReadChecksumList();
        join.CheckSizes();
        join.OpenOutput();
        for (std::uint32_t i = 0; i < join.GetCount(); ++i)
            join.WritePart(i);
        join.ConfirmWhole();
        join.CloseOutput();
    } catch (...) {
        result.m_error = ShowFailure(*ctx.m_pWnd);
    }
    return result;
}
