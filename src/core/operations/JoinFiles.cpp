#include "operations/JoinFiles.h"

#include "operations/ChecksumList.h"
#include "operations/Error.h"
#include "operations/FileIdentities.h"
#include "operations/FileSteps.h"
#include "operations/Sha256.h"
#include "platform/FileServices.h"
#include "task/PartName.h"
#include "task/TaskSet.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <memory>
#include <optional>

namespace {

// The checksum list that the divide wrote beside the first part, read into sums; its path, or
// empty when there is none to check against.
std::string ReadListBeside(const std::string& strFirstPart, CChecksumList& sums) {
    const std::string strSourceName = SuggestNameFromPart(strFirstPart);
    if (strSourceName.empty())
        return std::string();
    const std::string strPath =
        JoinPath(FolderOfPath(strFirstPart), CChecksumList::ListFileName(strSourceName));
    return sums.Read(strPath) ? strPath : std::string();
}

// The hash that the list gives for the part, or null when it does not mention that very file.
const std::string* ListedHash(const CChecksumList& sums, const std::string& strListPath,
                              const std::string& strPart) {
    const std::string strName = LastPathComponent(strPart);
    const std::string* pHash = sums.Find(strName);
    if (!pHash || !FileServices().IsSameFile(JoinPath(FolderOfPath(strListPath), strName), strPart))
        return nullptr;
    return pHash;
}

} // namespace

ErrorNumber JoinFiles(const CRunnerContext& ctx) {
    IFileServices& files = FileServices();
    CTaskWnd& wnd = *ctx.m_pWnd;
    CJoinOpt* pOpt = ctx.m_pTaskSet->GetJoinOpt();
    const CFileList& list = *pOpt->GetFileList();
    const std::string strFolder = pOpt->GetDestFolder();
    const bool bDelete = pOpt->m_bDeleteOriginals != 0;
    pOpt->m_strCheckedList.clear();

    CheckDestFolder(strFolder);

    const std::string strJoined = JoinPath(strFolder, pOpt->GetJoinedName());
    const std::uint32_t n = list.GetCount();

    // A joined path that names nothing cannot name a listed file either: one look, not one per
    // listed file.
    std::uint8_t nJoinedAttributes = 0;
    const bool bJoinedExists = files.GetAttributes(strJoined, nJoinedAttributes);
    // Replacing one of the listed files would lose it: refused before anything is asked.
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::string strPart = list.GetText(i);
        if (strPart == strJoined || (bJoinedExists && files.IsSameFile(strPart, strJoined)))
            throw CError::Failed(IDS_ERR_SELF_JOIN, strPart, std::string());
    }

    CChecksumList sums;
    const std::string strListPath = n > 0 ? ReadListBeside(list.GetText(0), sums) : std::string();
    bool bChecked = false;
    // Made only when there is a list to check against: most joins hash nothing.
    std::optional<CSha256> hash;
    if (!strListPath.empty())
        hash.emplace();

    RemoveExisting(ctx, strJoined, ReplaceQuestion(strJoined));
    auto pJoined = files.CreateWrite(strJoined);
    if (!pJoined)
        throw CError::FromErrno(IDS_ERR_JOINED_OPEN, strJoined);
    // The files read and the one written, for the check before the originals go (only a join
    // that deletes them needs it).
    CFileIdentities known;

    const auto pBuffer = std::make_unique<char[]>(COPY_BUFFER_SIZE);
    for (std::uint32_t i = 0; i < n; ++i) {
        wnd.PostMessage(WM_PROGRESS_PART, i + 1, static_cast<std::intptr_t>(n));
        wnd.PostMessage(WM_PROGRESS_POS, static_cast<std::uintptr_t>(JoinPosition(i, n)), 0);
        const std::string strPart = list.GetText(i);
        const std::string* pListed =
            strListPath.empty() ? nullptr : ListedHash(sums, strListPath, strPart);
        auto pPart = files.OpenRead(strPart);
        if (!pPart)
            throw OpenFailure(IDS_ERR_SOURCE_OPEN, strPart);
        const CFileIdentity partAtOpen = pPart->GetIdentity();
        std::uint64_t len = partAtOpen.m_nSize;
        // Measured through the joined file, which is in the folder: the same volume, without a
        // walk along the folder's path for each of thousands of small files.
        WaitForFreeSpace(ctx, strFolder, len, false, pJoined.get());
        while (len > 0) {
            // The join reports per file, so a file moves in one go: where the file system
            // shares blocks, the joined file then shares them all.
            const std::uint64_t nRead =
                CopySpan(*pPart, *pJoined, len, pBuffer.get(), pListed ? &*hash : nullptr);
            // A file that ends early is a failure, never an endless read.
            if (nRead == 0)
                throw CError::Failed(IDS_ERR_OPERATION, strPart, LoadText(IDS_REASON_SHORTER));
            len -= nRead;
        }
        ExpectEndOfFile(*pPart, pBuffer.get(), strPart);
        ExpectUnchanged(*pPart, partAtOpen, strPart);
        pPart->Close();
        if (bDelete)
            known.Add(strPart, partAtOpen);
        if (pListed) {
            if (hash->Finish() != *pListed) {
                // What this run wrote so far is no file anybody wants: it goes.
                pJoined.reset();
                files.Delete(strJoined);
                throw CError::FailedAt(IDS_ERR_PART_DAMAGED, strPart);
            }
            bChecked = true;
        }
        // The joined file goes to the disk while the next file is copied.
        if (bDelete)
            pJoined->StartFlush();
    }
    if (bDelete) {
        pJoined->Flush();
        known.Add(strJoined, pJoined->GetIdentity());
    }
    pJoined->Close();

    if (bDelete) {
        FlushFolder(strFolder, strJoined);
        known.Confirm();
        wnd.PostMessage(WM_PROGRESS_TEXT, IDS_PROGRESS_DELETE_ORIGINALS, 0);
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::string strPart = list.GetText(i);
            files.ClearReadOnly(strPart);
            if (!files.Delete(strPart))
                throw CError::FromErrno(IDS_ERR_OPERATION, strPart);
        }
    }
    if (bChecked)
        pOpt->m_strCheckedList = LastPathComponent(strListPath);
    return 0;
}
