// SPDX-License-Identifier: MIT
#include "src/ui/StackTopPrompts.h"

namespace Velmara3D::UI {

// Keeps a running y that starts at minus the distance: distance 10 with two full 30-unit slots
// gives -10 and -40.
std::vector<float> StackTopPrompts(float distance, const std::vector<TopPromptSlot>& slots) {
    std::vector<float> ys;
    ys.reserve(slots.size());
    float y = -distance;
    for (const TopPromptSlot& s : slots) {
        ys.push_back(y);
        y -= s.height * (1 - s.fadeOutState);
    }
    return ys;
}

}  // namespace Velmara3D::UI
