// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TaskWnd.h"

class CTaskSet;

// The worker: runs the task set's current operation on the task set's file system, shows its
// failure in exactly one box, and tells the window the result as its last act. The progress
// window calls it on a thread of its own, the terminal on its only one.
CTaskResult RunTask(CTaskWnd& wnd, CTaskSet& taskSet);
