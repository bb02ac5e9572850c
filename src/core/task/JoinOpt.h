#pragma once

#include "task/TaskOpt.h"

class CJoinOpt : public CTaskOpt {
public:
    ErrorNumber Validate() override;

    std::string GetJoinedName() const { return m_strJoinedName; }
    std::string SetJoinedName(std::string strName);

    // Characters that a joined file name may not hold, in the order they are looked for.
    static constexpr const char* FORBIDDEN_NAME_CHARS = "\\/:*?\"<>|";

    std::string m_strJoinedName;
    // Set by a successful join that checked parts against the checksum list beside the first
    // part: that list's name.
    std::string m_strCheckedList;
};
