// SPDX-License-Identifier: MIT
#pragma once
// The drone's speed modes, battery, camera gimbal pitch and zoom, and the
// crash lock. Each fixed step, before the flight controller's: any crashed
// rotor sets the flight controller's emergency lock (at once, so the drone
// gets power 0 in the same step); the speed mode's limits are copied into
// the flight controller; the battery drains by the rotors' lagged power; the
// remaining flight time is estimated from the mean drain of the last
// `flowBuffer` steps; the gimbal pitch moves by its input and the zoom by
// its input (the drone camera's field of view is maxFov / currentZoom).
//
// On the drone object, owner's copy only (other peers disable it). The
// battery never recharges; an empty one only shows on the flight screen.
// Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::render {
class Camera;
}

namespace Tolvik::VavodIdudazore {

class DroneController;
class Gimbal;

class DroneAdvancedController : public engine::Component {
  public:
    enum class SpeedMode { Cine = 0, Normal = 1, Sport = 2 };

    engine::Ref<DroneController> basicController;  // found on the same object at Awake when unset
    bool isCrashed = false;
    // Limits per mode: horizontal m/s, climb and descend m/s, rotate degrees/s.
    float nModeMaxSpeed = 15, nModeClimbSpeed = 8, nModeDescendSpeed = 6, nModeRotateSpeed = 6;
    float sModeMaxSpeed = 21, sModeClimbSpeed = 8, sModeDescendSpeed = 6, sModeRotateSpeed = 6;
    float cModeMaxSpeed = 6, cModeClimbSpeed = 8, cModeDescendSpeed = 6, cModeRotateSpeed = 6;
    SpeedMode speedMode = SpeedMode::Normal;

    // Battery in charge units; drain per unit of rotor power per second.
    float batteryFullPower = 1;
    float rotorBatteryConsumption = 0;
    float currentBatteryPower = 1;
    float batteryPercentage = 0;     // 0 to 1
    float flightTimeEstimation = 0;  // seconds
    int flowBuffer = 60;
    std::vector<float> flowBufferList;  // sized at Awake
    float currentAverageFlow = 0;
    float minFlow = 0;  // at or below this mean drain the estimate is 0
    int bufferPointer = 0;

    float minZoom = 1, maxZoom = 28;
    float maxFov = 60;    // degrees at zoom 1
    float zoomSpeed = 0;  // input, -1 to 1
    float maxZoomSpeed = 3;
    float currentZoom = 1;
    engine::Ref<engine::render::Camera> droneCamera;
    engine::Ref<Gimbal> gimbal;
    float gimbalCurrentRotatingSpeed = 0;  // input, -1 to 1
    float gimbalSpeed = 30;                // degrees per second at full input

    // Input callbacks bound in the scene; the frame update also reads the
    // axes "Gimbal" and "Zoom" through the flight controller's proxy.
    void SetGimbal(float input) { gimbalCurrentRotatingSpeed = input; }
    void SetZoom(float input) { zoomSpeed = input; }

    void ReadInput();
    void FixedStep(float dt);

    void Awake() override;
    void Update() override { ReadInput(); }
    void FixedUpdate() override;
};

}  // namespace Tolvik::VavodIdudazore
