// SPDX-License-Identifier: MIT
#pragma once
// Small questions about an animation state machine.

#include <string_view>

namespace Velmara3D::Utility {

struct AnimatorUtility {
    // Whether the current state of the animator's first layer is named `name`; false without
    // an animator. Any state machine that reports its state's name through
    // currentStateName() serves (the loading panel's fade states, for one).
    template <class Animator>
    static bool MatchStateName(const Animator* animator, std::string_view name) {
        return animator != nullptr && animator->currentStateName() == name;
    }
};

}  // namespace Velmara3D::Utility
