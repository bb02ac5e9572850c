#pragma once

#include "operations/Progress.h"

// Writes the join option's files, in list order, into one new file in its destination folder,
// and deletes the listed files last when asked. Returns 0; throws CError or CFileException.
ErrorNumber JoinFiles(const CRunnerContext& ctx);
