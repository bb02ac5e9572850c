#pragma once

#include <cstdio>

class CTaskSet;
struct CTerminalChoices;

// The run without the main dialog, in a terminal: fills in the destination folder (and a join's
// name) as the pages derive them, validates, and runs the operation with progress on pOut and
// questions read from pIn. Returns the process's exit status: 0 when the operation succeeded.
int RunInTerminal(CTaskSet& taskSet, const CTerminalChoices& choices, std::FILE* pOut,
                  std::FILE* pIn);

// Fills in what a run without the pages needs and the command line left open: the folder of
// the first file as destination, and for a join the name suggested by its first part.
void DeriveDestination(CTaskSet& taskSet);
