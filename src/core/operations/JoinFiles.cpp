#include "operations/JoinFiles.h"

#include "operations/Error.h"
#include "operations/FileIdentities.h"
#include "operations/FileSteps.h"
#include "operations/JoinCheck.h"
#include "operations/Sha256.h"
#include "platform/FileServices.h"
#include "task/PartName.h"
#include "task/TaskSet.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

// One join from its start to its end: the steps, in the order JoinFiles takes them, and what
// they hand on to each other.
class CJoin {
public:
    explicit CJoin(const CRunnerContext& ctx);

    const std::string& GetFolder() const { return m_strFolder; }
    std::uint32_t GetCount() const { return m_list.GetCount(); }
    void CheckOutputName() const;
    void ReadChecksumList();
    void CreateJoined();
    void CopyPart(std::uint32_t i);
    void ConfirmWhole();
    void FlushJoined();
    bool DeletesOriginals() const { return m_bDelete; }
    void DeleteOriginals();
    void ReportChecked();

private:
    // Copies the whole of the listed file into the joined file.
    void CopyBytes(CFileHandle& part, std::uint64_t nLength, const std::string& strPart,
                   bool bHash);
    // Compares the hash of the file just copied with the list's; a mismatch removes what was
    // written so far.
    void CheckAgainstList(const std::string& strPart, const std::string& strListed);
    // What this run wrote so far is no file anybody wants: it goes.
    void RemoveJoined();

    const CRunnerContext& m_ctx;
    CTaskWnd& m_wnd;
    CJoinOpt& m_opt;
    const CFileList& m_list;
    const std::string m_strFolder;
    const bool m_bDelete;
    const std::string m_strJoined;
    CJoinCheck m_check;
    // Made only when there is a list to check against: most joins hash nothing.
    std::optional<CSha256> m_hash;
    std::optional<CSha256> m_wholeHash;
    std::unique_ptr<CFileHandle> m_pJoined;
    // The files read and the one written, for the check before the originals go (only a join
    // that deletes them needs it).
    CFileIdentities m_known;
    std::unique_ptr<char[]> m_pBuffer;
};

CJoin::CJoin(const CRunnerContext& ctx)
    : m_ctx(ctx), m_wnd(*ctx.m_pWnd), m_opt(*ctx.m_pTaskSet->GetJoinOpt()),
      m_list(*m_opt.GetFileList()), m_strFolder(m_opt.GetDestFolder()),
      m_bDelete(m_opt.m_bDeleteOriginals != 0),
      m_strJoined(JoinPath(m_strFolder, m_opt.GetJoinedName())),
      m_pBuffer(std::make_unique<char[]>(COPY_BUFFER_SIZE)) {
    m_opt.m_strCheckedList.clear();
    m_opt.m_strUnusedList.clear();
}

void CJoin::CheckOutputName() const {
    IFileServices& files = FileServices();
    // A joined path that names nothing cannot name a listed file either: one look, not one per
    // listed file.
    std::uint8_t nJoinedAttributes = 0;
    const bool bJoinedExists = files.GetAttributes(m_strJoined, nJoinedAttributes);
    // Replacing one of the listed files would lose it: refused before anything is asked.
    for (std::uint32_t i = 0; i < GetCount(); ++i) {
        const std::string strPart = m_list.GetText(i);
        if (strPart == m_strJoined || (bJoinedExists && files.IsSameFile(strPart, m_strJoined)))
            throw CError::Failed(IDS_ERR_SELF_JOIN, strPart, std::string());
    }
}

void CJoin::ReadChecksumList() {
    m_check.Prepare(m_list, m_opt.m_bNoCheck == 0);
    m_opt.m_strUnusedList = m_check.GetUnusedList();
    if (m_check.IsUsed())
        m_hash.emplace();
    if (m_check.NeedsWholeHash())
        m_wholeHash.emplace();
}

void CJoin::CreateJoined() {
    RemoveExisting(m_ctx, m_strJoined, ReplaceQuestion(m_strJoined));
    m_pJoined = FileServices().CreateWrite(m_strJoined);
    if (!m_pJoined)
        throw CError::FromErrno(IDS_ERR_JOINED_OPEN, m_strJoined);
}

void CJoin::CopyPart(std::uint32_t i) {
    m_wnd.CheckAbort();
    m_wnd.PostMessage(WM_PROGRESS_PART, i + 1, static_cast<std::intptr_t>(GetCount()));
    m_wnd.PostMessage(WM_PROGRESS_POS, static_cast<std::uintptr_t>(JoinPosition(i, GetCount())), 0);
    const std::string strPart = m_list.GetText(i);
    const std::string* pListed = m_check.PartHash(i);
    auto pPart = FileServices().OpenRead(strPart);
    if (!pPart)
        throw OpenFailure(IDS_ERR_SOURCE_OPEN, strPart);
    const CFileIdentity partAtOpen = pPart->GetIdentity();
    // Measured through the joined file, which is in the folder: the same volume, without a walk
    // along the folder's path for each of thousands of small files.
    WaitForFreeSpace(m_ctx, m_strFolder, partAtOpen.m_nSize, false, m_pJoined.get());
    CopyBytes(*pPart, partAtOpen.m_nSize, strPart, pListed != nullptr);
    ExpectEndOfFile(*pPart, m_pBuffer.get(), strPart);
    ExpectUnchanged(*pPart, partAtOpen, strPart);
    pPart->Close();
    if (m_bDelete)
        m_known.Add(strPart, partAtOpen);
    if (pListed)
        CheckAgainstList(strPart, *pListed);
    // The joined file goes to the disk while the next file is copied.
    if (m_bDelete)
        m_pJoined->StartFlush();
}

void CJoin::CopyBytes(CFileHandle& part, std::uint64_t nLength, const std::string& strPart,
                      bool bHash) {
    while (nLength > 0) {
        // The join reports per file, so a file moves in one go: where the file system shares
        // blocks, the joined file then shares them all.
        const std::uint64_t nRead =
            CopySpan(part, *m_pJoined, nLength, m_pBuffer.get(), bHash ? &*m_hash : nullptr,
                     m_wholeHash ? &*m_wholeHash : nullptr);
        // A file that ends early is a failure, never an endless read.
        if (nRead == 0)
            throw CError::Failed(IDS_ERR_OPERATION, strPart, LoadText(IDS_REASON_SHORTER));
        nLength -= nRead;
    }
}

void CJoin::CheckAgainstList(const std::string& strPart, const std::string& strListed) {
    if (m_hash->Finish() != strListed) {
        RemoveJoined();
        throw CError::FailedAt(IDS_ERR_PART_DAMAGED, strPart);
    }
}

void CJoin::ConfirmWhole() {
    try {
        m_check.Confirm(m_wholeHash ? m_wholeHash->Finish() : std::string());
    } catch (const CError&) {
        RemoveJoined();
        throw;
    }
}

void CJoin::RemoveJoined() {
    m_pJoined.reset();
    FileServices().Delete(m_strJoined);
}

void CJoin::FlushJoined() {
    if (m_bDelete) {
        m_pJoined->Flush();
        m_known.Add(m_strJoined, m_pJoined->GetIdentity());
    }
    m_pJoined->Close();
}

void CJoin::DeleteOriginals() {
    FlushFolder(m_strFolder, m_strJoined);
    std::vector<std::string> originals;
    originals.reserve(GetCount());
    for (std::uint32_t i = 0; i < GetCount(); ++i)
        originals.push_back(m_list.GetText(i));
    ::DeleteOriginals(m_ctx, m_known, originals, IDS_PROGRESS_DELETE_ORIGINALS);
}

void CJoin::ReportChecked() {
    if (m_check.IsUsed())
        m_opt.m_strCheckedList = LastPathComponent(m_check.GetListPath());
}

} // namespace

// The order of the safety rules: no listed file is replaced by the joined one, each file is
// checked against the list as it is copied and the whole against the list's whole file, and
// the joined file is on the disk and every file confirmed right before the originals go.
ErrorNumber JoinFiles(const CRunnerContext& ctx) {
    CJoin join(ctx);
    CheckDestFolder(join.GetFolder());
    join.CheckOutputName();
    join.ReadChecksumList();
    join.CreateJoined();
    for (std::uint32_t i = 0; i < join.GetCount(); ++i)
        join.CopyPart(i);
    join.ConfirmWhole();
    join.FlushJoined();
    if (join.DeletesOriginals())
        join.DeleteOriginals();
    join.ReportChecked();
    return 0;
}
