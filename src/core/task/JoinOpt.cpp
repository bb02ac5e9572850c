#include "task/JoinOpt.h"

#include "text/Resource.h"

ErrorNumber CJoinOpt::Validate() {
    if (m_strJoinedName.empty() ||
        m_strJoinedName.find_first_of(FORBIDDEN_NAME_CHARS) != std::string::npos)
        return IDS_ERR_JOINED_NAME;
    return CTaskOpt::Validate();
}

std::string CJoinOpt::SetJoinedName(std::string strName) {
    m_strJoinedName = std::move(strName);
    return m_strJoinedName;
}
