// SPDX-License-Identifier: MIT
#include "src/modes/OverviewMode/OverviewModeCameraController.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/gesture/GestureSystem.h"
#include "engine/gesture/Gestures.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/SmoothDamp.h"

namespace Velmara3D::Modes::OverviewMode {

using engine::Mathf::Clamp;

// Turns finger and wheel input into the targets of an orbit camera and glides the camera after
// them. While subscribed, gesture events go to HandleGesture, which changes only the targets: two
// angles, a distance and a focus point. LateUpdate then moves the _applied copies toward them
// through ApplyView, and PlaceCamera computes the pose from those copies alone. Each smoothed
// value keeps its velocity from frame to frame, so SnapToTargets clears the velocities as well as
// copying the targets; otherwise the old motion would carry on.
void OverviewModeCameraController::OnEnable() {
    auto& gestures = engine::gesture::GestureSystem::Of(runtime());
    // The callback checks a Ref, so an event that arrives after this component is destroyed is
    // dropped.
    engine::Ref<OverviewModeCameraController> self(this);
    engine::gesture::GestureSystem* system = &gestures;
    gestures_ = gestures.onGesture.Subscribe([self, system](const std::vector<engine::gesture::Finger>& fingers) {
        if (auto* c = self.get()) c->HandleGesture(fingers, system->wheelNotches());
    });
}

void OverviewModeCameraController::OnDisable() { gestures_.Reset(); }

void OverviewModeCameraController::HandleGesture(const std::vector<engine::gesture::Finger>& fingers,
                                                 float wheelNotches) {
    if (fingers.size() == 2) {
        const float scale = engine::gesture::PinchScale(fingers);
        // A scale of 1 is no pinch. With the default threshold of 0.05, 1.04 leaves the distance
        // alone and 1.06 changes it, so small finger jitter during a pan does not zoom.
        if (std::fabs(scale - 1) > pinchScaleThreshold)
            viewDistance = Clamp(viewDistance * engine::gesture::PinchRatio(fingers, mobilePinchSensitivity, wheelNotches),
                                 minViewDistance, maxViewDistance);
        const engine::Vector2 d = engine::gesture::ScaledDelta(fingers);
        // Only the yaw turns the drag, so the pan stays level whatever the pitch. With the
        // defaults, d = (1, 0) at yaw 180 gives (-20, 0, 0), turned to (20, 0, 0), and moves the
        // focus point by 0.2 along x.
        const engine::Vector3 shift =
            engine::Quaternion::Euler(0, viewAngleY, 0) * engine::Vector3{d.x * dragShiftSpeedX, 0, d.y * dragShiftSpeedY};
        viewFocusPoint = viewFocusPoint + shift * mobilePanSensitivity;
        viewFocusPoint.x = Clamp(viewFocusPoint.x, minViewFocusPoint.x, maxViewFocusPoint.x);
        viewFocusPoint.z = Clamp(viewFocusPoint.z, minViewFocusPoint.z, maxViewFocusPoint.z);
        return;
    }
    if (fingers.size() == 1) {
        const engine::Vector2 d = fingers[0].ScaledDelta();
        // The limits are positive but the pitch is negative, so they swap places: 15 and 85 allow
        // -85 to -15. From -35, a d.y of 200 asks for +5 and stops at -15.
        viewAngleX = Clamp(viewAngleX + d.y * mobileRotationSensitivity, -maxViewAngleX, -minViewAngleX);
        // fmod keeps the sign, so the yaw stays between -360 and 360; ApplyView's shorter turn
        // hides the jump when it wraps.
        viewAngleY = std::fmod(viewAngleY + d.x * mobileRotationSensitivity, 360.0f);
    }
    // The wheel as a pinch, for a desktop without two fingers.
    if (fingers.size() <= 1 && wheelNotches != 0)
        viewDistance = Clamp(viewDistance * engine::gesture::PinchRatio({}, mobilePinchSensitivity, wheelNotches),
                             minViewDistance, maxViewDistance);
}

void OverviewModeCameraController::ApplyView(float dt) {
    _appliedAngleX = engine::SmoothDamp(_appliedAngleX, viewAngleX, _angleXVelocity, viewSmoothTime, engine::kNoSpeedLimit, dt);
    // Along the shorter turn: the difference in [0, 360], above 180 less 360.
    float diff = std::fmod(viewAngleY - _appliedAngleY, 360.0f);
    // Applied 350 and target 10 give -340, then 20: the camera turns 20 degrees on, not 340 back.
    if (diff < 0) diff += 360;
    if (diff > 180) diff -= 360;
    // The goal is the applied angle plus the difference, not viewAngleY itself, so the applied yaw
    // runs on past 360 without a jump.
    _appliedAngleY = engine::SmoothDamp(_appliedAngleY, _appliedAngleY + diff, _angleYVelocity, viewSmoothTime,
                                        engine::kNoSpeedLimit, dt);
    _appliedDistance =
        engine::SmoothDamp(_appliedDistance, viewDistance, _distanceVelocity, viewSmoothTime, engine::kNoSpeedLimit, dt);
    _appliedViewFocusPoint = engine::SmoothDamp(_appliedViewFocusPoint, viewFocusPoint, _appliedViewFocusPointVelocity,
                                                viewSmoothTime, engine::kNoSpeedLimit, dt);
    PlaceCamera();
}

void OverviewModeCameraController::SnapToTargets() {
    _appliedAngleX = viewAngleX;
    _appliedAngleY = viewAngleY;
    _appliedDistance = viewDistance;
    _appliedViewFocusPoint = viewFocusPoint;
    _angleXVelocity = _angleYVelocity = _distanceVelocity = 0;
    _appliedViewFocusPointVelocity = {};
    PlaceCamera();
}

void OverviewModeCameraController::PlaceCamera() {
    engine::Object* cam = cameraTransform.get();
    if (!cam) return;
    // `d` points from the focus point to the camera. The rotation below looks back along it: the
    // pitch changes sign and the yaw gains 180, so -35 and 180 become 35 and 360.
    const engine::Vector3 d = engine::Quaternion::Euler(_appliedAngleX, _appliedAngleY, 0) * engine::Vector3::Forward();
    cam->transform().SetPosition(_appliedViewFocusPoint + d * _appliedDistance);
    cam->transform().SetRotation(engine::Quaternion::Euler(-_appliedAngleX, _appliedAngleY + 180, 0));
}

void OverviewModeCameraController::LateUpdate() { ApplyView(static_cast<float>(runtime().time().deltaTime)); }

}  // namespace Velmara3D::Modes::OverviewMode
