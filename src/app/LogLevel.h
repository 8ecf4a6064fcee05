// SPDX-License-Identifier: MIT
#pragma once
// The levels of the application log file: the lowest level a writer keeps is
// compared against these numbers.

#include <cstdint>

namespace Tolvik::VavodIdudazore::Debugging {

enum class LogLevel : int32_t { Log = 0, Warning = 1, Error = 2 };

}  // namespace Tolvik::VavodIdudazore::Debugging
