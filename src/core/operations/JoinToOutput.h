// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operations/Progress.h"

// Writes the join option's files one after the other onto standard output. With the checksum
// list beside the first part, each part is checked against its line before any of its bytes is
// written, and the whole against the list's whole-file line at the end; a damaged part ends the
// output before its first byte. Without a list the parts of a set must have the set's size. No
// file is written and none is deleted. Answers what it did, also when it failed (its error then
// shown in one box).
CTaskResult JoinToOutput(const CRunnerContext& ctx);
