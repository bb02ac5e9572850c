#include "task/TaskOpt.h"

#include "platform/FileServices.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <cerrno>

CTaskOpt::CTaskOpt(IFileServices& files) : m_pFileList(std::make_unique<CFileList>(files)) {}

ErrorNumber CTaskOpt::Validate() {
    m_strErrorDetail.clear();
    m_strRefusedEntry.clear();
    m_refusedFault = PathFault::None;
    if (m_pFileList->IsEmpty())
        return IDS_ERR_NO_FILES;
    // The first entry that fails, and why, from one look at each: a second look could pass
    // where the first failed, and leave the error without its reason.
    for (std::uint32_t i = 0; i < m_pFileList->GetCount(); ++i) {
        std::string strReason;
        if (!m_pFileList->CheckPath(i, &strReason, &m_refusedFault)) {
            m_strRefusedEntry = m_pFileList->GetText(i);
            m_strErrorDetail = ErrorDetail(m_strRefusedEntry, strReason);
            return IDS_ERR_NO_FILES;
        }
    }
    return ValidateDestination();
}

std::string CTaskOpt::WhyNoFileName(const std::string& strName) {
    // Only what the system forbids in a name: "." and ".." name folders, never a file to write.
    if (strName.empty())
        return LoadText(IDS_REASON_EMPTY_NAME);
    if (strName == "." || strName == "..")
        return ErrnoText(EISDIR);
    if (strName.size() > MAX_NAME_LENGTH)
        return ErrnoText(ENAMETOOLONG);
    if (strName.find('/') != std::string::npos)
        return LoadText(IDS_REASON_SLASH_IN_NAME);
    return std::string();
}

ErrorNumber CTaskOpt::ValidateDestination() {
    if (m_strDestFolder.empty()) {
        m_strErrorDetail = LoadText(IDS_REASON_NO_FOLDER_GIVEN);
        return IDS_ERR_DEST_FOLDER;
    }
    const std::string strWhy = FolderFailure(Files(), m_strDestFolder);
    if (!strWhy.empty()) {
        m_strErrorDetail = ErrorDetail(m_strDestFolder, strWhy);
        return IDS_ERR_DEST_FOLDER;
    }
    return 0;
}
