// SPDX-License-Identifier: GPL-3.0-or-later
#include "task/TaskOpt.h"

#include "platform/FileServices.h"
#include "task/PartName.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <cerrno>

CTaskOpt::CTaskOpt(IFileServices& files) : m_pFileList(std::make_unique<CFileList>(files)) {}

bool CTaskOpt::IsFileInFolder(const std::string& strPath, std::string& strCheckedFolder,
                              std::string& strReason) const {
    // Beside /dev/stdin the parts would go into /dev, and a delete would take the link, not
    // the file. A join names thousands of parts in one folder: it is looked at once.
    const std::string strFolder = FolderOfPath(strPath);
    if (strFolder != strCheckedFolder) {
        if (IsInSystemFolder(strPath)) {
            strReason = LoadText(IDS_REASON_SYSTEM_FOLDER);
            return false;
        }
        strCheckedFolder = strFolder;
    }
    std::string strTarget;
    if (m_bDeleteOriginals && Files().ReadLink(strPath, strTarget)) {
        strReason = LoadText(IDS_REASON_LINK_NOT_FILE);
        return false;
    }
    return true;
}

ErrorNumber CTaskOpt::Validate() {
    m_strErrorDetail.clear();
    m_strRefusedEntry.clear();
    m_refusedFault = PathFault::None;
    if (m_pFileList->IsEmpty())
        return IDS_ERR_NO_FILES;
    // The first entry that fails, and why, from one look at each: a second look could pass
    // where the first failed, and leave the error without its reason.
    std::string strCheckedFolder;
    for (std::uint32_t i = 0; i < m_pFileList->GetCount(); ++i) {
        std::string strReason;
        if (!m_pFileList->CheckPath(i, &strReason, &m_refusedFault) ||
            !IsFileInFolder(m_pFileList->GetText(i), strCheckedFolder, strReason)) {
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
