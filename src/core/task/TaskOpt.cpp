#include "task/TaskOpt.h"

#include "platform/FileServices.h"
#include "text/Resource.h"

#include <cerrno>

CTaskOpt::CTaskOpt() : m_pFileList(std::make_unique<CFileList>()) {}

ErrorNumber CTaskOpt::Validate() {
    m_strErrorDetail.clear();
    if (!m_pFileList->AreAllValid()) {
        // The first entry that fails, and why.
        for (std::uint32_t i = 0; i < m_pFileList->GetCount(); ++i) {
            if (!m_pFileList->IsValidPath(i)) {
                m_strErrorDetail =
                    ErrorDetail(m_pFileList->GetText(i), m_pFileList->GetInvalidReason(i));
                break;
            }
        }
        return IDS_ERR_NO_FILES;
    }
    std::uint8_t nAttributes = 0;
    if (!FileServices().GetAttributes(m_strDestFolder, nAttributes)) {
        if (!m_strDestFolder.empty())
            m_strErrorDetail = ErrorDetail(m_strDestFolder, ErrnoText(errno));
        return IDS_ERR_DEST_FOLDER;
    }
    if ((nAttributes & FILE_ATTR_DIRECTORY) == 0) {
        m_strErrorDetail = ErrorDetail(m_strDestFolder, ErrnoText(ENOTDIR));
        return IDS_ERR_DEST_FOLDER;
    }
    return 0;
}
