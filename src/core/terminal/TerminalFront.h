// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>

class CTaskSet;
struct CTerminalChoices;

// The run without the main dialog, in a terminal: fills in the destination folder (and a join's
// name) as the pages derive them, validates, and runs the operation with progress on pOut and
// questions read from pIn. Returns the process's exit status: 0 when the operation succeeded.
int RunInTerminal(CTaskSet& taskSet, const CTerminalChoices& choices, std::FILE* pOut,
                  std::FILE* pIn);
