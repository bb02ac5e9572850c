#include "operations/JoinFiles.h"

#include "operations/Error.h"
#include "operations/FileIdentities.h"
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
#include <utility>
#include <vector>

namespace {

// Hidden names tried before the join gives up.
constexpr int MAX_HIDDEN_NAMES = 100;
// A join that waits for the disk has it start writing the joined file whenever this much more
// of it was written.
constexpr std::uint64_t FLUSH_AHEAD_SIZE = 8u << 20;

// One join from its start to its end: the steps, in the order JoinFiles takes them, and what
// they hand on to each other.
class CJoin {
public:
    CJoin(const CRunnerContext& ctx, CTaskResult& result);
    // A join that did not put its file in place removes it.
    ~CJoin();
    CJoin(const CJoin&) = delete;
    CJoin& operator=(const CJoin&) = delete;

    const std::string& GetFolder() const { return m_strFolder; }
    std::uint32_t GetCount() const { return m_list.GetCount(); }
    void CheckOutputName() const;
    void ReadChecksumList();
    void CreateJoined();
    // The room the joined file takes: the bytes of all files, or where it shares blocks with
    // them, what cannot be shared.
    void AddUpSizes();
    void CopyPart(std::uint32_t i);
    void ConfirmWhole();
    void FlushJoined();
    void PutInPlace();
    bool DeletesOriginals() const { return m_bDelete; }
    void DeleteOriginals();
    void ReportChecked();

private:
    // Copies the whole of the listed file into the joined file.
    void CopyBytes(CFileHandle& part, std::uint64_t nLength, const std::string& strPart,
                   bool bHash);
    // Ends the hash of the file just copied, to be compared with the list's once the next file
    // is copied (or the last one is): the copy goes on meanwhile rather than wait for the hash
    // at every file. The file before it is compared now.
    void CheckAgainstList(const std::string& strPart, const std::string& strListed);
    // Compares the hash of the file whose comparison waits with the list's.
    void CheckWaiting();
    // Creates the hidden file the bytes go into, under the first of its names that is free.
    void CreateHidden();
    // The first listed file, whose permission bits and owner the joined file takes; null when it
    // cannot be looked at (its open fails then).
    std::optional<CFileIdentity> FirstFile() const;
    // Asks the file system whether the copy from the first file into the joined one shares
    // blocks.
    void FindSharedBlocks();
    // The room a file of that identity takes when it is copied to nAt of the joined file.
    std::uint64_t RoomOf(const CFileIdentity& part, std::uint64_t nAt) const;

    const CRunnerContext& m_ctx;
    CTaskWnd& m_wnd;
    IFileServices& m_files;
    CTaskResult& m_result;
    CJoinOpt& m_opt;
    const CFileList& m_list;
    const std::string m_strFolder;
    const bool m_bDelete;
    const bool m_bSync;
    const std::string m_strJoined;
    CJoinCheck m_check;
    // Made only when there is a list to check against: most joins hash nothing. The part's hash
    // and, where the list asks for it, the joined bytes' hash run beside the copy.
    enum { PART_HASH, WHOLE_HASH };
    std::optional<CHashThreads> m_hashes;
    // The file copied last and its listed hash, while the comparison of the two waits.
    std::optional<std::pair<std::string, std::string>> m_waiting;
    // The joined bytes go into a hidden file of the folder until they are complete, checked and
    // on the disk; only then does it take the joined name, replacing an old file of that name
    // only where the user said Yes.
    std::string m_strHidden;
    bool m_bReplace = false;
    // Whether the joined file goes to the disk before it takes its name: where the parts are
    // deleted after, where it replaces an old file (whose bytes then go), and with --sync.
    // Otherwise it takes its name once complete and checked, and the system writes it back as
    // it does cp's; a power cut may then leave it incomplete under its name, but every part
    // stays.
    bool m_bDurable = false;
    // The room of all files together, which must be free before the first one is copied.
    std::uint64_t m_nRoom = 0;
    // Where the kernel's copy from the files of the first one's device into the joined file
    // shares their blocks (XFS, btrfs): that device and the blocks' size (0: nothing shared).
    std::uint64_t m_nSharedDevice = 0;
    std::uint64_t m_nSharedBlock = 0;
    // The joined file's length so far; the free space measured last, and the room taken since.
    std::uint64_t m_nJoinedLength = 0;
    std::uint64_t m_nFree = 0;
    std::uint64_t m_nSinceMeasured = 0;
    // Bytes written since the disk was last told to start on them.
    std::uint64_t m_nNotStarted = 0;
    std::unique_ptr<CFileHandle> m_pJoined;
    // The files read and the one written, for the check before the originals go (only a join
    // that deletes them needs it).
    CFileIdentities m_known;
    std::unique_ptr<char[]> m_pBuffer;
};

CJoin::CJoin(const CRunnerContext& ctx, CTaskResult& result)
    : m_ctx(ctx), m_wnd(*ctx.m_pWnd), m_files(*ctx.m_pFiles), m_result(result),
      m_opt(*ctx.m_pTaskSet->GetJoinOpt()), m_list(*m_opt.GetFileList()),
      m_strFolder(m_opt.GetDestFolder()), m_bDelete(m_opt.m_bDeleteOriginals),
      m_bSync(m_opt.m_bSync), m_strJoined(JoinPath(m_strFolder, m_opt.GetJoinedName())),
      m_pBuffer(std::make_unique<char[]>(COPY_BUFFER_SIZE)) {}

CJoin::~CJoin() {
    if (m_strHidden.empty())
        return;
    m_pJoined.reset();
    m_files.Delete(m_strHidden);
}

void CJoin::CheckOutputName() const {
    // One look at the joined path, not one per listed file; one that names nothing cannot name a
    // listed file either.
    CFileIdentity joined;
    const bool bJoinedExists = m_files.GetIdentity(m_strJoined, joined);
    // Replacing one of the listed files would lose it: refused before anything is asked.
    for (std::uint32_t i = 0; i < GetCount(); ++i) {
        const std::string strPart = m_list.GetText(i);
        if (strPart == m_strJoined || (bJoinedExists && NamesFile(m_files, strPart, joined)))
            throw CError::Failed(IDS_ERR_SELF_JOIN, strPart, std::string());
    }
}

void CJoin::ReadChecksumList() {
    m_check.Prepare(m_files, m_list, !m_opt.m_bNoCheck);
    m_result.m_unusedList = m_check.GetUnusedList();
    if (m_check.IsUsed())
        m_hashes.emplace(m_check.NeedsWholeHash() ? 2 : 1);
}

void CJoin::CreateJoined() {
    std::uint8_t nAttributes = 0;
    m_bReplace = AskToReplace(m_ctx, m_strJoined, ReplaceQuestion(m_strJoined), nAttributes);
    // A folder is never replaced by a file.
    if (m_bReplace && (nAttributes & FILE_ATTR_DIRECTORY))
        throw CError::Failed(IDS_ERR_OPERATION, m_strJoined, ErrnoText(EISDIR));
    m_bDurable = m_bDelete || m_bReplace || m_bSync;
    CreateHidden();
}

void CJoin::CreateHidden() {
    const std::string strSuffix = LoadText(IDS_JOIN_HIDDEN_SUFFIX);
    const std::optional<CFileIdentity> first = FirstFile();
    // The joined file is as private as its first part, from its first moment.
    const std::uint32_t nMode = first ? CopiedMode(first->m_nMode) : FILE_MODE_NEW;
    std::string strName = m_opt.GetJoinedName();
    // Room for the dot, the suffix and a number, cut where no character of several bytes is.
    const std::size_t nRoom = MAX_NAME_LENGTH - 1 - strSuffix.size() - 4;
    if (strName.size() > nRoom) {
        std::size_t nCut = nRoom;
        while (nCut > 0 && (static_cast<unsigned char>(strName[nCut]) & 0xC0) == 0x80)
            --nCut;
        strName.resize(nCut);
    }
    // Another join into the same name, or one that was killed, may hold the first names.
    for (int n = 1; n <= MAX_HIDDEN_NAMES; ++n) {
        // Appended piece by piece: GCC 12 sees an overlap that cannot be in "-" + a temporary.
        std::string hiddenName = "." + strName + strSuffix;
        if (n > 1)
            hiddenName.append("-").append(std::to_string(n));
        const std::string strPath = JoinPath(m_strFolder, hiddenName);
        m_pJoined = m_files.CreateWrite(strPath, nMode);
        if (m_pJoined) {
            m_strHidden = strPath;
            // Its failures speak of the file the user knows.
            m_pJoined->NameAs(m_strJoined);
            if (first)
                m_pJoined->TakeOwnerOf(*first);
            return;
        }
        if (errno != EEXIST)
            throw CError::FromErrno(IDS_ERR_JOINED_OPEN, m_strJoined);
    }
    throw CError::FromErrno(IDS_ERR_JOINED_OPEN, m_strJoined);
}

void CJoin::AddUpSizes() {
    FindSharedBlocks();
    std::uint64_t nAt = 0;
    for (std::uint32_t i = 0; i < GetCount(); ++i) {
        CFileIdentity part;
        if (!m_files.GetIdentity(m_list.GetText(i), part))
            continue;
        m_nRoom += RoomOf(part, nAt);
        nAt += part.m_nSize;
    }
}

void CJoin::FindSharedBlocks() {
    if (GetCount() == 0)
        return;
    // A first file that cannot be opened now fails when it is opened to be copied.
    auto pFirst = m_files.OpenRead(m_list.GetText(0));
    if (!pFirst)
        return;
    m_nSharedBlock = m_pJoined->SharedBlockSize(*pFirst);
    m_nSharedDevice = pFirst->GetIdentity().m_nDevice;
}

std::uint64_t CJoin::RoomOf(const CFileIdentity& part, std::uint64_t nAt) const {
    return UnsharedRoom(0, nAt, part.m_nSize,
                        part.m_nDevice == m_nSharedDevice ? m_nSharedBlock : 0);
}

std::optional<CFileIdentity> CJoin::FirstFile() const {
    CFileIdentity first;
    if (GetCount() == 0 || !m_files.GetIdentity(m_list.GetText(0), first))
        return std::nullopt;
    return first;
}

void CJoin::CopyPart(std::uint32_t i) {
    m_wnd.CheckAbort();
    m_wnd.PartBegins(i + 1, GetCount());
    m_wnd.PositionMoved(JoinPosition(i, GetCount()));
    const std::string strPart = m_list.GetText(i);
    const std::string* pListed = m_check.PartHash(i);
    auto pPart = m_files.OpenRead(strPart);
    if (!pPart)
        throw OpenFailure(m_files, IDS_ERR_SOURCE_OPEN, strPart);
    const CFileIdentity partAtOpen = pPart->GetIdentity();
    // Measured through the joined file, which is in the folder: the same volume, without a walk
    // along the folder's path. Before the first byte all files together must fit: an old file of
    // the joined name goes only when the new one takes its place. After that, for a disk that
    // others fill meanwhile, where the last measure leaves no room to spare.
    const std::uint64_t nRoom = RoomOf(partAtOpen, m_nJoinedLength);
    if (i == 0 || !HasRoomToSpare(m_nFree, m_nSinceMeasured, nRoom)) {
        m_nFree = WaitForFreeSpace(m_ctx, m_strFolder, i == 0 ? std::max(m_nRoom, nRoom) : nRoom,
                                   false, m_pJoined.get());
        m_nSinceMeasured = 0;
    }
    m_nSinceMeasured += nRoom;
    // Where the part's times cannot show a change (FAT, FUSE), what was read is hashed, so that
    // the part read again right before its delete can be compared with it.
    const bool bReread = m_bDelete && !pPart->TimesShowChanges();
    if (bReread && !m_hashes)
        m_hashes.emplace(1);
    CopyBytes(*pPart, partAtOpen.m_nSize, strPart, pListed != nullptr || bReread);
    m_nJoinedLength += partAtOpen.m_nSize;
    ExpectEndOfFile(*pPart, m_pBuffer.get(), strPart);
    ExpectUnchanged(*pPart, partAtOpen, strPart);
    pPart->Close();
    if (pListed)
        CheckAgainstList(strPart, *pListed);
    if (m_bDelete) {
        std::string strReadHash;
        if (bReread && pListed) {
            strReadHash = *pListed;
        } else if (bReread) {
            // The comparison that waits takes its own stream first.
            CheckWaiting();
            strReadHash = m_hashes->Finish(PART_HASH);
        }
        m_known.Add(strPart, partAtOpen, strReadHash);
    }
    // The joined file goes to the disk while the next files are copied; a small file is not
    // worth a call of its own.
    m_nNotStarted += partAtOpen.m_nSize;
    if (m_bDurable && m_nNotStarted >= FLUSH_AHEAD_SIZE) {
        m_pJoined->StartFlush();
        m_nNotStarted = 0;
    }
}

void CJoin::CopyBytes(CFileHandle& part, std::uint64_t nLength, const std::string& strPart,
                      bool bHash) {
    // In spans, each told and each a place to stop; the spans are multiples of the file
    // systems' blocks, so where they share blocks the joined file still shares them all.
    std::uint64_t nDone = 0;
    const unsigned nFed =
        (bHash ? 1u << PART_HASH : 0) | (m_check.NeedsWholeHash() ? 1u << WHOLE_HASH : 0);
    while (nLength > 0) {
        if (nDone > 0)
            m_wnd.CheckAbort();
        const std::uint64_t nRead =
            CopySpan(part, *m_pJoined, std::min(nLength, JOIN_SPAN_SIZE), m_pBuffer.get(),
                     m_hashes ? &*m_hashes : nullptr, nFed);
        // A file that ends early is a failure, never an endless read.
        if (nRead == 0)
            throw CError::Failed(IDS_ERR_OPERATION, strPart, LoadText(IDS_REASON_SHORTER));
        nLength -= nRead;
        nDone += nRead;
        m_wnd.PartBytesDone(nDone);
    }
}

void CJoin::CheckAgainstList(const std::string& strPart, const std::string& strListed) {
    m_hashes->Cut(PART_HASH);
    CheckWaiting();
    m_waiting = {strPart, strListed};
}

void CJoin::CheckWaiting() {
    if (!m_waiting)
        return;
    const auto [strPart, strListed] = *std::exchange(m_waiting, std::nullopt);
    if (m_hashes->Digest(PART_HASH) != strListed)
        throw CError::FailedAt(IDS_ERR_PART_DAMAGED, strPart);
}

void CJoin::ConfirmWhole() {
    CheckWaiting();
    m_check.Confirm(m_check.NeedsWholeHash() ? m_hashes->Finish(WHOLE_HASH) : std::string());
}

void CJoin::FlushJoined() {
    if (m_bDurable)
        m_pJoined->Flush();
}

void CJoin::PutInPlace() {
    m_wnd.CheckAbort();
    if (!m_files.Rename(m_strHidden, m_strJoined, m_bReplace)) {
        const int nErrno = errno;
        // The joined name took the file, the hidden one could not be removed: the joined file is
        // complete and stays, the run fails before any original goes, and the error names the
        // hidden name that is left.
        if (NamesFile(m_files, m_strJoined, m_pJoined->GetIdentity()))
            throw CError::Failed(
                IDS_ERR_OPERATION, std::string(),
                FormatTextArgs(IDS_REASON_NOT_DELETED,
                               {CompleteText(m_strJoined, m_strJoined),
                                std::exchange(m_strHidden, {}), ErrnoText(nErrno)}));
        // A rename is not an open: the file was joined and could not take its name.
        errno = nErrno;
        throw CError::FromErrno(IDS_ERR_NOT_NAMED, m_strJoined);
    }
    m_strHidden.clear();
    // The rename changes the file's change time: what the check before the deletes expects is
    // taken after it, from the open file itself (the name could already be another's).
    if (m_bDelete)
        m_known.Add(m_strJoined, m_pJoined->GetIdentity());
    m_pJoined->Close();
    // The name on the disk too: right before the deletes where there are any, here for --sync.
    if (m_bSync && !m_bDelete)
        FlushFolder(m_files, m_strFolder, m_strJoined);
}

void CJoin::DeleteOriginals() {
    FlushFolder(m_files, m_strFolder, m_strJoined);
    std::vector<std::string> originals;
    originals.reserve(GetCount());
    for (std::uint32_t i = 0; i < GetCount(); ++i)
        originals.push_back(m_list.GetText(i));
    ::DeleteOriginals(m_ctx, m_known, originals, IDS_PROGRESS_DELETE_ORIGINALS,
                      CompleteText(m_strJoined, m_strJoined));
    m_result.m_originalsDeleted = true;
}

void CJoin::ReportChecked() {
    m_result.m_parts = GetCount();
    if (m_check.IsUsed())
        m_result.m_checkedList = LastPathComponent(m_check.GetListPath());
}

} // namespace

// The order of the safety rules: no listed file is replaced by the joined one, the bytes go
// into a hidden file, each file is checked against the list as it is copied and the whole
// against the list's whole file, the hidden file takes the joined name only once it is complete
// (and, where originals go or an old file is replaced, on the disk), and every file is
// confirmed right before the originals go. Any failure before that
// removes the hidden file and leaves an old file of the joined name as it was.
CTaskResult JoinFiles(const CRunnerContext& ctx) {
    CTaskResult result;
    try {
        CJoin join(ctx, result);
        CheckDestFolder(*ctx.m_pFiles, join.GetFolder());
        join.CheckOutputName();
        join.ReadChecksumList();
        join.CreateJoined();
        join.AddUpSizes();
        for (std::uint32_t i = 0; i < join.GetCount(); ++i)
            join.CopyPart(i);
        join.ConfirmWhole();
        join.FlushJoined();
        join.PutInPlace();
        if (join.DeletesOriginals())
            join.DeleteOriginals();
        join.ReportChecked();
    } catch (...) {
        result.m_error = ShowFailure(*ctx.m_pWnd);
    }
    return result;
}
