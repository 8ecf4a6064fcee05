// SPDX-License-Identifier: MIT
#pragma once
// The weather of the sky: the scene's list of weather types, the weather in
// place, the target weather and the blend between them.
//
// Changing the target starts a transition that moves the blend from 0 (all
// current) to 1 (all target) in TransitionSeconds of game time; when it
// completes the target becomes the current weather. At rest current equals
// target and the blend is 1. The target may be a type that is not in the list
// (its index then reads -1). A new target during a transition: going back to
// the current weather reverses the transition from where it stands; any other
// type starts a fresh transition from the weather that dominates the blend.
// Owned by SkyTimeWeather; main thread only.

#include <utility>
#include <vector>

#include "engine/env/CallbackList.h"
#include "engine/env/WeatherType.h"

namespace engine::env {

enum class WeatherChange {
    TargetChanged,       // a new target was set; a transition runs
    TransitionFinished,  // the target is now the current weather
};

class WeatherSystem {
public:
    static constexpr float kDefaultTransitionSeconds = 10;

    // The weather types in the scene's order; the weather window lists them in
    // this order and the admin command picks one by index. Replacing the list
    // leaves the current and target weather as they are.
    void SetTypes(std::vector<WeatherType> types) { types_ = std::move(types); }
    const std::vector<WeatherType>& Types() const { return types_; }
    // Position of `type` in the list, -1 when absent.
    int IndexOf(const WeatherType& type) const;

    const WeatherType& Current() const { return current_; }
    const WeatherType& Target() const { return target_; }
    int TargetIndex() const { return IndexOf(target_); }
    // 0 = all current weather, 1 = all target weather.
    float Blend() const { return blend_; }
    bool InTransition() const { return !(current_ == target_); }

    // Starts the change to `type`, listed or not. No-op when it is already
    // the target.
    void SetTarget(const WeatherType& type);
    // Starts the change to Types()[index]; false (nothing changes) for an
    // index outside the list.
    bool SetTargetIndex(int index);
    // Puts `type` in place at once, without a transition (scene start).
    void SetImmediately(const WeatherType& type);
    // Takes over a weather state as another copy of the model reports it:
    // `current` and `target` with `blend` (clamped to 0..1) of the way
    // between them. Equal types, or a blend of 1, put the target in place at
    // once. Raises TargetChanged when the target or the current weather
    // differs from before (and TransitionFinished when it ends at once).
    void Restore(const WeatherType& current, const WeatherType& target, float blend);

    float TransitionSeconds() const { return transitionSeconds_; }
    // Seconds of game time per transition, >= 0 (0 switches at once); a
    // negative or non-finite value is refused (false). A running transition
    // continues at the new pace.
    bool SetTransitionSeconds(float seconds);

    // Moves a running transition on by `seconds` of game time.
    void Advance(double seconds);

    CallbackList<WeatherChange> WeatherChanged;

private:
    void Finish();

    std::vector<WeatherType> types_;
    WeatherType current_;
    WeatherType target_;
    float blend_ = 1;
    float transitionSeconds_ = kDefaultTransitionSeconds;
};

}  // namespace engine::env
