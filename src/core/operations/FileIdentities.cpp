#include "operations/FileIdentities.h"

#include "operations/Error.h"
#include "text/Resource.h"
#include "text/StringTable.h"

const CFileIdentity* CFileIdentities::Find(const std::string& strPath) const {
    const auto it = m_index.find(strPath);
    return it == m_index.end() ? nullptr : &m_files[it->second].second;
}

void CFileIdentities::Add(const std::string& strPath, const CFileIdentity& identity,
                          bool bRenamed) {
    m_index.emplace(strPath, m_files.size());
    m_files.emplace_back(strPath, identity);
    m_renamed.push_back(bRenamed);
}

void CFileIdentities::Confirm(IFileServices& files) const {
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        const auto& [strPath, identity] = m_files[i];
        CFileIdentity now;
        if (!files.GetIdentity(strPath, now))
            throw CError::FromErrno(IDS_ERR_OPERATION, strPath);
        if (!now.IsSameFile(identity))
            throw CError::Failed(IDS_ERR_OPERATION, strPath, LoadText(IDS_REASON_REPLACED));
        if (m_renamed[i])
            now.m_nChanged = identity.m_nChanged;
        if (!now.IsUnchangedFrom(identity))
            throw CError::Failed(IDS_ERR_OPERATION, strPath, LoadText(IDS_REASON_CHANGED));
    }
}
