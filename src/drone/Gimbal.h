// SPDX-License-Identifier: MIT
#pragma once
// The camera head under the drone. `xAngle` is its pitch (degrees, kept in
// [minX, maxX] = [-90, 60]; the advanced controller moves it), its yaw
// follows the flight controller's commanded heading with a short smoothing.
// Each frame on the owner's copy it turns `mainPart` (the camera) and the two
// joint parts `partZ` / `partY`; a crashed drone's head stays as it was.
// A NetworkBehaviour of the drone's networked object. Main thread only.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/replication/NetworkBehaviour.h"

namespace Tolvik::VavodIdudazore {

class DroneController;

class Gimbal : public engine::net::NetworkBehaviour {
  public:
    engine::Ref<DroneController> controller;
    float xAngle = 0;
    float yAngle = 0;
    float maxX = 60, minX = -90;
    engine::Ref<engine::Object> partZ, partY, mainPart;
    float _velocityY = 0;
    // Helper used to split the head's orientation into the joints' angles;
    // created below the gimbal at Awake when unset.
    engine::Ref<engine::Object> imaginaryGimbal;
    bool isGimbalInProtection = false;
    float _currentDirection = 0;
    float ylerp = 0.03f;

    // One frame of the owner's copy (what Update does there).
    void FrameStep(float dt);

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace Tolvik::VavodIdudazore
