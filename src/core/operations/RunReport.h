// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TaskWnd.h"

#include <string>

class CTaskSet;

// What a run that succeeded wrote, and where, in one line, as the run reported it: the
// terminal's last line, and the window's line after the task.
std::string DoneLine(const CTaskSet& taskSet, const CTaskResult& result);
