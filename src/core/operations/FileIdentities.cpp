// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/FileIdentities.h"

#include "operations/Error.h"
#include "operations/Sha256.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <cerrno>
#include <memory>

// Compares what each path names now with the record taken when it was added. Find and FileChange
// reach a record through the index, while Confirm walks all records in the order added. Both
// checks rest on IdentityChange, whose empty text means no change: Confirm throws on the first
// reason, FileChange returns it. The pointer from Find goes into the vector, so a later Add may
// invalidate it.
const CFileIdentity* CFileIdentities::Find(const std::string& strPath) const {
    const auto it = m_index.find(strPath);
    return it == m_index.end() ? nullptr : &m_files[it->second].m_identity;
}

void CFileIdentities::Add(const std::string& strPath, const CFileIdentity& identity,
                          std::string strDigest, bool bRenamed) {
    // Taken before the push, the size is the new record's position. A path added at 0 and again at
    // 3 is still found at 0, though Confirm checks both.
    m_index.emplace(strPath, m_files.size());
    m_files.push_back(CKnown{strPath, identity, std::move(strDigest), bRenamed});
}

std::string CFileIdentities::IdentityChange(IFileServices& files, const CKnown& known) {
    CFileIdentity now;
    if (!files.GetIdentity(known.m_strPath, now))
        return ErrnoText(errno);
    if (!now.IsSameFile(known.m_identity))
        return LoadText(IDS_REASON_REPLACED);
    // Copying the recorded change time takes only that field out of the comparison below.
    if (known.m_bRenamed)
        now.m_nChanged = known.m_identity.m_nChanged;
    if (!now.IsUnchangedFrom(known.m_identity))
        return LoadText(IDS_REASON_CHANGED);
    return std::string();
}

void CFileIdentities::Confirm(IFileServices& files) const {
    for (const CKnown& known : m_files) {
        const std::string strChange = IdentityChange(files, known);
        if (!strChange.empty())
            throw CError::Failed(IDS_ERR_OPERATION, known.m_strPath, strChange);
    }
}

std::string CFileIdentities::FileChange(IFileServices& files, const std::string& strPath) const {
    const auto it = m_index.find(strPath);
    if (it == m_index.end())
        return std::string();
    const CKnown& known = m_files[it->second];
    std::string strChange = IdentityChange(files, known);
    if (!strChange.empty() || known.m_strDigest.empty())
        return strChange;
    // Times that cannot show a change: the bytes themselves, read again.
    auto pFile = files.OpenRead(strPath);
    if (!pFile)
        return ErrnoText(errno);
    // The path is looked up anew by the open, so the handle itself must prove to be the recorded
    // file before its bytes count.
    if (!pFile->GetIdentity().IsSameFile(known.m_identity))
        return LoadText(IDS_REASON_REPLACED);
    CSha256 sha;
    constexpr std::size_t BUFFER_SIZE = 1 << 20;
    const auto pBuffer = std::make_unique<char[]>(BUFFER_SIZE);
    std::uint64_t nRead = 0;
    try {
        while (const std::size_t n = pFile->Read(pBuffer.get(), BUFFER_SIZE)) {
            sha.Update(pBuffer.get(), n);
            nRead += n;
        }
    } catch (const CFileException& e) {
        return ErrnoText(e.GetErrno());
    }
    if (nRead != known.m_identity.m_nSize || sha.Finish() != known.m_strDigest)
        return LoadText(IDS_REASON_CHANGED);
    return std::string();
}
