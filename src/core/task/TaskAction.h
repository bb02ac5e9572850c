#pragma once

#include <cstdint>

// The current task; also the index of the task bar's items and of the main dialog's tab controls.
using TaskAction = std::int32_t;
constexpr TaskAction TaskDivide = 0;
constexpr TaskAction TaskJoin = 1;
constexpr TaskAction TaskNoAction = 2;

// 0 is success; any other value is the number of an error text.
using ErrorNumber = std::uint32_t;
