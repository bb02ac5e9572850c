#pragma once

#include "task/TaskOpt.h"

// The About task's options: it never runs.
class CNoActionOpt : public CTaskOpt {
public:
    ErrorNumber Validate() override;
};
