#include "task/TaskOpt.h"

#include "platform/FileServices.h"
#include "text/Resource.h"

CTaskOpt::CTaskOpt() : m_pFileList(new CFileList) {}

CTaskOpt::~CTaskOpt() {
    delete m_pFileList;
}

ErrorNumber CTaskOpt::Validate() {
    if (!m_pFileList->AreAllValid())
        return IDS_ERR_NO_FILES;
    std::uint8_t nAttributes = 0;
    if (!FileServices().GetAttributes(m_strDestFolder, nAttributes) ||
        (nAttributes & FILE_ATTR_DIRECTORY) == 0)
        return IDS_ERR_DEST_FOLDER;
    return 0;
}
