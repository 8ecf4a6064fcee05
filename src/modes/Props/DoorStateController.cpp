// SPDX-License-Identifier: MIT
#include "src/modes/Props/DoorStateController.h"

#include <algorithm>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/SmoothDamp.h"

// Turns one smoothed opening value into a rotation for each leaf. SnapTo and Update both write
// _currentState and then go through ApplyToLeaves, the one place that turns the leaves, which does
// nothing while the angle lists are too short. SnapTo also zeroes _velocity, because the next
// Update carries on from that speed.
void DoorStateController::SnapTo(float state) {
    _currentState = state;
    _velocity = 0;
    ApplyToLeaves();
}

bool DoorStateController::ListsCoverLeaves() const {
    return closedStates.size() >= doors.size() && openStates.size() >= doors.size();
}

void DoorStateController::Start() {
    if (ListsCoverLeaves()) return;
    engine::Log::Error("[DoorStateController] door \"" + object().name() + "\" has " + std::to_string(doors.size()) +
                       " leaves but " + std::to_string(closedStates.size()) + " closed and " +
                       std::to_string(openStates.size()) + " open states; it stays as built");
}

void DoorStateController::Update() {
    const float dt = static_cast<float>(runtime().time().deltaTime);
    _currentState = engine::SmoothDamp(_currentState, *isOn ? 1.0f : 0.0f, _velocity, smoothTime,
                                       engine::kNoSpeedLimit, dt);
    ApplyToLeaves();
}

void DoorStateController::ApplyToLeaves() {
    if (!ListsCoverLeaves()) return;
    // SnapTo stores its argument unchecked, so the clamp keeps a leaf between its two poses: with
    // angles 0 and 90, an opening of 0.5 gives 45 and one of 1.2 gives 90.
    const float t = std::clamp(_currentState, 0.0f, 1.0f);
    for (size_t i = 0; i < doors.size(); ++i) {
        engine::Object* leaf = doors[i].get();
        if (!leaf) continue;
        const engine::Vector3 a = closedStates[i];
        const engine::Vector3 b = openStates[i];
        leaf->transform().SetLocalRotation(engine::Quaternion::Euler(a + (b - a) * t));
    }
}
