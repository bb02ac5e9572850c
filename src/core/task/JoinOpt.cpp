#include "task/JoinOpt.h"

#include "platform/FileServices.h"
#include "text/Resource.h"

ErrorNumber CJoinOpt::Validate() {
    m_strErrorDetail.clear();
    // "." and ".." name folders, never a file to write.
    if (m_strJoinedName.empty() || m_strJoinedName == "." || m_strJoinedName == ".." ||
        m_strJoinedName.size() > MAX_NAME_LENGTH ||
        m_strJoinedName.find_first_of(FORBIDDEN_NAME_CHARS) != std::string::npos)
        return IDS_ERR_JOINED_NAME;
    return CTaskOpt::Validate();
}

std::string CJoinOpt::SetJoinedName(std::string strName) {
    m_strJoinedName = std::move(strName);
    return m_strJoinedName;
}
