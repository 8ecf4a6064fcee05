// SPDX-License-Identifier: MIT
#include "src/modes/Props/DoorStateController.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/SmoothDamp.h"

void DoorStateController::SnapTo(float state) {
    _currentState = state;
    _velocity = 0;
    ApplyToLeaves();
}

void DoorStateController::Update() {
    const float dt = static_cast<float>(runtime().time().deltaTime);
    _currentState = engine::SmoothDamp(_currentState, *isOn ? 1.0f : 0.0f, _velocity, smoothTime,
                                       engine::kNoSpeedLimit, dt);
    ApplyToLeaves();
}

void DoorStateController::ApplyToLeaves() {
    const float t = std::clamp(_currentState, 0.0f, 1.0f);
    const size_t n = std::min({doors.size(), closedStates.size(), openStates.size()});
    for (size_t i = 0; i < n; ++i) {
        engine::Object* leaf = doors[i].get();
        if (!leaf) continue;
        const engine::Vector3 a = closedStates[i];
        const engine::Vector3 b = openStates[i];
        leaf->transform().SetLocalRotation(engine::Quaternion::Euler(a + (b - a) * t));
    }
}
