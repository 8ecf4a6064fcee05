// SPDX-License-Identifier: MIT
#pragma once
// How one tween runs: its easing, start delay, clock, owner and callbacks.
// Written with designated initialisers, fields in declaration order:
//   TweenOptions{.ease = EaseType::OutSine, .clock = TweenClock::Real}

#include <functional>

#include "engine/tween/EaseType.h"
#include "engine/tween/TweenClock.h"

namespace engine {

struct TweenOptions {
    EaseType ease = kDefaultEase;
    // Seconds on the tween's own clock before it starts (negative or
    // non-finite counts as 0); a tween that reads its start value from a
    // getter reads it when the delay has passed.
    float delay = 0;
    TweenClock clock = TweenClock::Game;
    // What the tween animates, for TweenManager::KillTarget. Only compared,
    // never dereferenced; nullptr means no target.
    const void* target = nullptr;
    // Asked before every step; once it returns false the tween is dropped
    // silently, without its completion callback (its target is gone). Empty:
    // always alive.
    std::function<bool()> alive{};
    // Called once, after the end value has been set, when the tween completes.
    // Not called when the tween is killed or dropped.
    std::function<void()> onComplete{};
};

}  // namespace engine
