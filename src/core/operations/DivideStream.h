// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operations/Progress.h"

// Divides a stream (standard input, a pipe or a character device) as it arrives into parts of
// the divide option's part size, named after its stream name, in its destination folder, until
// the stream ends; the batch file, the checksum list and the rejoin script, when asked, are
// written once it has ended. An empty stream writes nothing. A failure keeps the parts written
// so far. Answers what it did, also when it failed (its error then shown in one box).
CTaskResult DivideStream(const CRunnerContext& ctx);
