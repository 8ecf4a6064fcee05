// SPDX-License-Identifier: MIT
#include "src/drone/DroneAdvancedController.h"

#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "src/drone/DroneController.h"
#include "src/drone/Gimbal.h"
#include "src/drone/Rotor.h"
#include "src/input/InputProxy.h"

namespace Tolvik::VavodIdudazore {

// Advances the drone's battery, gimbal pitch and zoom in fixed steps and passes speed limits and
// the crash lock to the flight controller. ReadInput stores the latest axis values each frame, and
// FixedStep scales them by dt, so movement does not depend on the frame rate. Without a flight
// controller FixedStep does nothing, not even for battery or zoom.
void DroneAdvancedController::Awake() {
    if (!basicController) basicController = engine::Ref<DroneController>(GetComponent<DroneController>());
    flowBufferList.assign(static_cast<size_t>(std::max(flowBuffer, 1)), 0.0f);
}

void DroneAdvancedController::ReadInput() {
    auto* c = basicController.get();
    auto* proxy = c ? c->inputProxy.get() : nullptr;
    // Without a proxy the stored inputs stay as they were, so values from SetGimbal and SetZoom
    // persist; with one they are overwritten each frame.
    if (!proxy) return;
    gimbalCurrentRotatingSpeed = proxy->GetAxis("Gimbal");
    zoomSpeed = proxy->GetAxis("Zoom");
}

void DroneAdvancedController::FixedUpdate() { FixedStep(static_cast<float>(runtime().time().fixedDeltaTime)); }

void DroneAdvancedController::FixedStep(float dt) {
    DroneController* c = basicController.get();
    if (!c) return;
    isCrashed = false;
    for (auto& r : c->rotors)
        if (r && r->crash) isCrashed = true;
    // isCrashed is worked out afresh each step, but the lock is only ever set here, so it stays on
    // if the rotors' crash flags are cleared.
    if (isCrashed) c->emergencyLock = true;

    // Copied every step, so a new mode or an edited limit takes effect at the next step, and
    // values written to these four fields elsewhere are replaced.
    switch (speedMode) {
        case SpeedMode::Cine:
            c->maxHorizontalSpeed = cModeMaxSpeed;
            c->maxClimbSpeed = cModeClimbSpeed;
            c->maxDescendSpeed = cModeDescendSpeed;
            c->maxRudderSpeed = cModeRotateSpeed;
            break;
        case SpeedMode::Normal:
            c->maxHorizontalSpeed = nModeMaxSpeed;
            c->maxClimbSpeed = nModeClimbSpeed;
            c->maxDescendSpeed = nModeDescendSpeed;
            c->maxRudderSpeed = nModeRotateSpeed;
            break;
        case SpeedMode::Sport:
            c->maxHorizontalSpeed = sModeMaxSpeed;
            c->maxClimbSpeed = sModeClimbSpeed;
            c->maxDescendSpeed = sModeDescendSpeed;
            c->maxRudderSpeed = sModeRotateSpeed;
            break;
    }

    float power = 0;
    for (auto& r : c->rotors)
        if (r) power += r->applyPower;
    // Charge units per second: a consumption of 0.01 and a total power of 4 give 0.04, which takes
    // 0.0008 from the battery in a 0.02 s step.
    const float flow = rotorBatteryConsumption * power;
    currentBatteryPower = std::max(currentBatteryPower - flow * dt, 0.0f);
    // A capacity of 0 is refused when the tuning loads; this keeps a drone
    // built in code from showing NaN.
    batteryPercentage = batteryFullPower > 0 ? currentBatteryPower / batteryFullPower : 0;

    // Covers a step taken before Awake; an empty list would make the modulo below divide by zero.
    if (flowBufferList.empty()) flowBufferList.assign(static_cast<size_t>(std::max(flowBuffer, 1)), 0.0f);
    const int n = static_cast<int>(flowBufferList.size());
    bufferPointer = (bufferPointer + 1) % n;
    flowBufferList[static_cast<size_t>(bufferPointer)] = flow;
    // Slots not yet filled count as 0. With 60 slots and a steady flow of 0.6, the mean is 0.06
    // after 6 steps and reaches 0.6 after 60.
    currentAverageFlow = std::accumulate(flowBufferList.begin(), flowBufferList.end(), 0.0f) / static_cast<float>(n);
    // The second test keeps the division valid when minFlow is negative. A charge of 30 at a mean
    // flow of 0.6 gives 50 seconds.
    flightTimeEstimation = currentAverageFlow > minFlow && currentAverageFlow > 0
                               ? std::max(currentBatteryPower / currentAverageFlow, 0.0f)
                               : 0.0f;

    // A zoom restored from a saved state may be anything; the gimbal and the
    // field of view divide by it.
    if (!std::isfinite(currentZoom) || currentZoom < minZoom) currentZoom = minZoom;
    if (currentZoom > maxZoom) currentZoom = maxZoom;
    if (auto* g = gimbal.get()) {
        g->isGimbalInProtection = isCrashed;
        // Dividing by the zoom slows the pitch as the view narrows: full input at 30 degrees per
        // second over 0.02 s moves 0.6 degrees at zoom 1 and 0.06 at zoom 10.
        g->xAngle += gimbalCurrentRotatingSpeed * gimbalSpeed * dt / currentZoom;
    }
    // Clamping needs minZoom to be no greater than maxZoom. With the default limits, zoom 1 gives
    // a 60 degree view and zoom 28 about 2.1 degrees.
    currentZoom = std::clamp(currentZoom + zoomSpeed * maxZoomSpeed * dt, minZoom, maxZoom);
    if (auto* cam = droneCamera.get()) cam->fieldOfView = maxFov / currentZoom;
}

}  // namespace Tolvik::VavodIdudazore
