// SPDX-License-Identifier: MIT
#pragma once
// Which axes an on-screen stick reports.

#include <cstdint>

enum class AxisOptions : std::int32_t { Both = 0, Horizontal = 1, Vertical = 2 };
