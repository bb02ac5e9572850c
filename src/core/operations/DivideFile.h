// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operations/Progress.h"

// Cuts the divide option's file into numbered parts in its destination folder, with the rejoin
// batch file, the checksum list and the rejoin script when asked, and deletes the source last
// when asked. Answers what it did, also when it failed (its error then shown in one box).
CTaskResult DivideFile(const CRunnerContext& ctx);
