// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operations/Progress.h"

// Writes the join option's files, in list order, into one new file in its destination folder,
// and deletes the listed files last when asked. Answers what it did, also when it failed (its
// error then shown in one box).
CTaskResult JoinFiles(const CRunnerContext& ctx);
