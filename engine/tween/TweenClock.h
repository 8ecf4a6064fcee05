// SPDX-License-Identifier: MIT
#pragma once
// Which clock advances a tween.

namespace engine {

enum class TweenClock {
    Game,  // scaled frame time: stops while the time scale is 0
    Real,  // unscaled frame time: runs on while the game is paused
};

}  // namespace engine
