#pragma once

#include "platform/CommandLineInfo.h"
#include "task/DivideOpt.h"
#include "task/TaskAction.h"

#include <cstdint>

class CCmdLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const char* pszParam, bool bFlag, bool bLast) override;

    TaskAction m_nAction = TaskDivide;
    bool m_bShowDialog = true;
    std::uint32_t m_nPartSize = FLOPPY_PART_SIZE;
};
