// SPDX-License-Identifier: MIT
#pragma once
// Tests a script condition against the objects of a runtime now. The label
// of an object is its own Text, else its InputField's text, else the first
// active Text below it; a label "shows" a text when its text, or the text
// without rich-text tags, equals it. A position is the object's world
// position; the mode is the local player's current mode and a door is read
// by its stable id (both through ScriptHooks).

#include <string>

#include "engine/automation/ScriptStep.h"
#include "engine/core/Runtime.h"

namespace engine::automation {

struct ConditionResult {
    bool holds = false;
    // What was found, for messages: "it is not there: <where the path
    // breaks>" (see DescribeMissing), "it is inactive",
    // "it shows \"Hello\"", "it has no text label", "it is at (1, 2, 3),
    // 0.5 m away", "the current mode is \"overview-mode\"".
    std::string state;
};

ConditionResult EvaluateCondition(Runtime& runtime, const ScriptCondition& condition);
// The condition in words: "Canvas/Title shows \"Welcome\"", "Canvas/Login is active".
std::string DescribeCondition(const ScriptCondition& condition);

}  // namespace engine::automation
