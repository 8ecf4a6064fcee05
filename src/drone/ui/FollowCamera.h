// SPDX-License-Identifier: MIT
#pragma once
// The drone's chase camera (on the camera's object): each fixed step the
// followed point glides toward the drone (critically damped over
// `smoothTime`), and the camera sits `distance` metres behind it, raised by
// the angle the gimbal looks down (89 degrees when it looks straight down,
// so the view never flips over the top), and looks at the drone.
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Tolvik::VavodIdudazore {

class DroneAdvancedController;

class FollowCamera : public engine::Component {
  public:
    static constexpr float kStraightDownViewX = 89;  // degrees

    engine::Ref<DroneAdvancedController> advancedController;
    float smoothTime = 0.25f;  // seconds
    engine::Vector3 followPos;
    engine::Ref<engine::Object> followTransform;  // the drone
    engine::Vector3 pvelocity;
    float distance = 2;   // metres
    float viewX = 30;     // degrees above the horizontal
    float viewY = 0;      // degrees added to the drone's yaw

    void Start() override;
    // One step of `dt` seconds (what FixedUpdate does).
    void Step(float dt);
    void FixedUpdate() override;
};

}  // namespace Tolvik::VavodIdudazore
