// SPDX-License-Identifier: MIT
#pragma once
// An automation script: where it came from and its steps in order.

#include <string>
#include <vector>

#include "engine/automation/ScriptStep.h"

namespace engine::automation {

struct Script {
    std::string source;  // the file name (or what the caller named the text), for messages
    std::vector<ScriptStep> steps;
};

}  // namespace engine::automation
