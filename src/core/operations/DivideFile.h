#pragma once

#include "operations/Progress.h"

// Cuts the divide option's file into numbered parts in its destination folder, with the rejoin
// batch file, the checksum list and the rejoin script when asked, and deletes the source last
// when asked. Returns 0; throws CError or CFileException on failure.
ErrorNumber DivideFile(const CRunnerContext& ctx);
