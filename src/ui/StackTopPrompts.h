// SPDX-License-Identifier: MIT
#pragma once
// The vertical slots of the live top prompts, oldest at the top.

#include <vector>

namespace Velmara3D::UI {

struct TopPromptSlot {
    float height = 30;        // canvas units of a full slot
    float fadeOutState = 0;   // 0 = full slot, 1 = collapsed
};

// The anchored y of each prompt, in list order: the first sits `distance` below the container,
// each next one below the previous by that one's height times (1 - its fadeOutState), so the
// prompts under a collapsing one slide up as it collapses.
std::vector<float> StackTopPrompts(float distance, const std::vector<TopPromptSlot>& slots);

}  // namespace Velmara3D::UI
