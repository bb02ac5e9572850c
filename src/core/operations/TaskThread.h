#pragma once

#include "operations/Progress.h"

// The worker: runs the task set's current operation, shows its failure in exactly one message
// box, and posts WM_TASK_DONE with the result as its last act.
ErrorNumber TaskThreadProc(TaskThreadParam param);
