// SPDX-License-Identifier: MIT
#include "engine/env/WeatherSystem.h"

#include <cmath>

namespace engine::env {

// Blends from one weather type to another over time. SetTarget chooses the goal, Advance adds the
// elapsed share to blend_, and Finish settles with both types equal and the blend at 1. The new
// target is stored before WeatherChanged is raised, so handlers can read it.
int WeatherSystem::IndexOf(const WeatherType& type) const {
    for (std::size_t i = 0; i < types_.size(); ++i) {
        if (types_[i] == type) return static_cast<int>(i);
    }
    return -1;
}

void WeatherSystem::SetTarget(const WeatherType& type) {
    if (type == target_) return;
    if (type == current_) {
        // Back to the weather in place: run the same transition backwards.
        std::swap(current_, target_);
        // A blend of 0.3 towards the target is 0.7 of the way back, so the mix does not jump.
        blend_ = 1 - blend_;
    } else {
        // The new blend starts from whichever type dominates: the old target at 0.6, the old
        // current at 0.4.
        if (InTransition() && blend_ >= 0.5f) current_ = target_;
        target_ = type;
        blend_ = 0;
    }
    WeatherChanged.Raise(WeatherChange::TargetChanged);
    if (transitionSeconds_ <= 0) Finish();
}

bool WeatherSystem::SetTargetIndex(int index) {
    if (index < 0 || index >= static_cast<int>(types_.size())) return false;
    SetTarget(types_[static_cast<std::size_t>(index)]);
    return true;
}

void WeatherSystem::SetImmediately(const WeatherType& type) {
    if (type == current_ && type == target_) return;
    target_ = type;
    WeatherChanged.Raise(WeatherChange::TargetChanged);
    Finish();
}

void WeatherSystem::Restore(const WeatherType& current, const WeatherType& target, float blend) {
    // NaN fails the comparison and counts as finished.
    if (current == target || !(blend < 1)) {
        SetImmediately(target);
        return;
    }
    // Compared before the fields are overwritten; a state that differs only in its blend raises
    // nothing.
    const bool changed = !(current == current_) || !(target == target_);
    current_ = current;
    target_ = target;
    blend_ = blend > 0 ? blend : 0;  // NaN reads as the start
    if (changed) WeatherChanged.Raise(WeatherChange::TargetChanged);
}

bool WeatherSystem::SetTransitionSeconds(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return false;
    transitionSeconds_ = seconds;
    return true;
}

void WeatherSystem::Advance(double seconds) {
    if (!InTransition() || !(seconds > 0)) return;
    // The duration may have been set to 0 during a transition; this avoids dividing by it.
    if (transitionSeconds_ <= 0) {
        Finish();
        return;
    }
    blend_ = static_cast<float>(blend_ + seconds / transitionSeconds_);
    if (blend_ >= 1) Finish();
}

void WeatherSystem::Finish() {
    current_ = target_;
    blend_ = 1;
    WeatherChanged.Raise(WeatherChange::TransitionFinished);
}

}  // namespace engine::env
