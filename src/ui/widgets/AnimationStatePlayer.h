// SPDX-License-Identifier: MIT
#pragma once
// Plays named animation states of an interface element (a selector's "Forward" and
// "Previous" slides). This base only records what was asked and raises onPlay; a drawing
// layer derives from it (or listens) to animate. Main thread only.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Velmara3D::UI::Basic {

class AnimationStatePlayer : public engine::Component {
  public:
    // Restarts `state` from its beginning.
    virtual void Play(std::string_view state) {
        lastState = std::string(state);
        ++playCount;
        onPlay.Invoke(lastState);
    }

    std::string lastState;
    int playCount = 0;
    engine::Event<std::string> onPlay;
};

}  // namespace Velmara3D::UI::Basic
