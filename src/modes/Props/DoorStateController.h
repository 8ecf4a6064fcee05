// SPDX-License-Identifier: MIT
#pragma once
// A door of one or more leaves: every frame, on every peer, its opening
// `_currentState` eases toward 1 while `isOn` and toward 0 otherwise
// (critically damped, `smoothTime` seconds, no speed limit), and leaf i's
// local Euler angles become closedStates[i] + (openStates[i] -
// closedStates[i]) * opening, per component. A late joiner's doors swing
// from where they were built toward the state it receives. Leaves that are
// gone are skipped. A door whose closed or open list is shorter than its
// leaves is refused when it starts: it logs an error naming the door and
// never moves a leaf (a leaf without both angles has nowhere to swing).
// Main thread only.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "src/modes/Props/ToggleStateController.h"

class DoorStateController : public ToggleStateController {
  public:
    static constexpr float kDefaultSmoothTime = 0.4f;  // seconds

    std::vector<engine::Ref<engine::Object>> doors;  // the leaves' hinge objects
    std::vector<engine::Vector3> closedStates;       // Euler degrees, one per leaf
    std::vector<engine::Vector3> openStates;         // Euler degrees, one per leaf
    float _currentState = 0;
    float smoothTime = kDefaultSmoothTime;
    float _velocity = 0;

    // Puts the leaves at the given opening at once (the state read at build time).
    void SnapTo(float state);
    // Whether every leaf has a closed and an open angle.
    bool ListsCoverLeaves() const;

    void Start() override;
    void Update() override;

  private:
    void ApplyToLeaves();
};
