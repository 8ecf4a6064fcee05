// SPDX-License-Identifier: MIT
#include "engine/core/Component.h"

#include "engine/core/CallbackGuard.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

// Turns changes of the enabled flag into paired OnEnable and OnDisable calls, and passes transform
// and routine requests on to the owning object and its runtime.
Component::~Component() = default;

// The owner is set by Object::Attach, so a component's constructor cannot use this or runtime().
Transform& Component::transform() const { return object_->transform(); }
Runtime& Component::runtime() const { return object_->runtime(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before activation only the flag is stored; Object reads it when it runs the activation
    // callbacks.
    if (!object_ || !object_->activeInHierarchy() || !awoken_) return;
    if (enabled && !enableCalled_) {
        enableCalled_ = true;
        detail::Guard(this, &Component::OnEnable, "OnEnable");
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        detail::Guard(this, &Component::OnDisable, "OnDisable");
    }
}

RoutineHandle Component::StartRoutine(Routine routine) { return runtime().StartRoutine(std::move(routine), this); }

void Component::StopRoutine(RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllRoutines() { runtime().StopRoutinesOf(this); }

}  // namespace engine
