// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "task/TaskOpt.h"

// The About task's options: it never runs.
class CNoActionOpt : public CTaskOpt {
public:
    explicit CNoActionOpt(IFileServices& files = PosixFileServices()) : CTaskOpt(files) {}
    ErrorNumber Validate() override;
};
