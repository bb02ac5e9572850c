#pragma once

#include "text/Resource.h"

#include <cstdint>

// The current task; also the index of the task bar's items and of the main dialog's tab controls.
using TaskAction = std::int32_t;
constexpr TaskAction TaskDivide = 0;
constexpr TaskAction TaskJoin = 1;
constexpr TaskAction TaskNoAction = 2;
