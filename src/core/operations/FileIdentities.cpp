#include "operations/FileIdentities.h"

#include "operations/Error.h"
#include "text/Resource.h"
#include "text/StringTable.h"

void CFileIdentities::Add(const std::string& strPath, const CFileIdentity& identity) {
    m_files.emplace_back(strPath, identity);
}

void CFileIdentities::Confirm() const {
    IFileServices& files = FileServices();
    for (const auto& [strPath, identity] : m_files) {
        CFileIdentity now;
        if (!files.GetIdentity(strPath, now))
            throw CError::FromErrno(IDS_ERR_OPERATION, strPath);
        if (!now.IsSameFile(identity) || now.m_nSize != identity.m_nSize)
            throw CError::Failed(IDS_ERR_OPERATION, strPath, LoadText(IDS_REASON_REPLACED));
    }
}
