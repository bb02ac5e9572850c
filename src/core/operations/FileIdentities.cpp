#include "operations/FileIdentities.h"

#include "operations/Error.h"
#include "operations/Sha256.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <memory>

const CFileIdentity* CFileIdentities::Find(const std::string& strPath) const {
    const auto it = m_index.find(strPath);
    return it == m_index.end() ? nullptr : &m_files[it->second].m_identity;
}

void CFileIdentities::Add(const std::string& strPath, const CFileIdentity& identity,
                          std::string strDigest) {
    m_index.emplace(strPath, m_files.size());
    m_files.push_back(CKnown{strPath, identity, std::move(strDigest)});
}

void CFileIdentities::ConfirmIdentity(IFileServices& files, const CKnown& known) {
    CFileIdentity now;
    if (!files.GetIdentity(known.m_strPath, now))
        throw CError::FromErrno(IDS_ERR_OPERATION, known.m_strPath);
    if (!now.IsSameFile(known.m_identity))
        throw CError::Failed(IDS_ERR_OPERATION, known.m_strPath, LoadText(IDS_REASON_REPLACED));
    if (!now.IsUnchangedFrom(known.m_identity))
        throw CError::Failed(IDS_ERR_OPERATION, known.m_strPath, LoadText(IDS_REASON_CHANGED));
}

void CFileIdentities::Confirm(IFileServices& files) const {
    for (const CKnown& known : m_files)
        ConfirmIdentity(files, known);
}

void CFileIdentities::ConfirmFile(IFileServices& files, const std::string& strPath) const {
    const auto it = m_index.find(strPath);
    if (it == m_index.end())
        return;
    const CKnown& known = m_files[it->second];
    ConfirmIdentity(files, known);
    if (known.m_strDigest.empty())
        return;
    auto pFile = files.OpenRead(strPath);
    if (!pFile)
        throw CError::FromErrno(IDS_ERR_OPERATION, strPath);
    if (!pFile->GetIdentity().IsSameFile(known.m_identity))
        throw CError::Failed(IDS_ERR_OPERATION, strPath, LoadText(IDS_REASON_REPLACED));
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
        throw CError::Failed(IDS_ERR_OPERATION, strPath, ErrnoText(e.GetErrno()));
    }
    if (nRead != known.m_identity.m_nSize || sha.Finish() != known.m_strDigest)
        throw CError::Failed(IDS_ERR_OPERATION, strPath, LoadText(IDS_REASON_CHANGED));
}
