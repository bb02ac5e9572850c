// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/Resource.h"

// The current task. The task bar's items and the main dialog's tab controls stand in this order.
enum class TaskAction { Divide, Join, NoAction };

// How many tasks there are, and the index of a task's item in the task bar.
constexpr int TASK_COUNT = 3;
constexpr int TaskIndex(TaskAction action) {
    return static_cast<int>(action);
}
// The task of an item index from 0 to TASK_COUNT - 1.
constexpr TaskAction TaskAtIndex(int nIndex) {
    return static_cast<TaskAction>(nIndex);
}
