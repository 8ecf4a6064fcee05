// SPDX-License-Identifier: MIT
#pragma once
// One message of the engine log waiting to be written to the log file.

#include <chrono>
#include <string>

#include "engine/core/Log.h"

namespace Tolvik::VavodIdudazore::Debugging {

struct LogItem {
    std::string messageString;
    std::string stackTrace;  // may be empty
    engine::LogType logType = engine::LogType::Log;
    std::chrono::system_clock::time_point time;  // when the message was received
};

}  // namespace Tolvik::VavodIdudazore::Debugging
