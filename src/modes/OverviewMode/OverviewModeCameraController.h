// SPDX-License-Identifier: MIT
#pragma once
// The overview's orbit camera: it circles a focus point on the site at a
// distance, pitched down, and follows its targets smoothly. Gestures change
// the targets: one finger (or the mouse with its left button held) orbits,
// two fingers pinch to zoom and drag to pan, and the mouse wheel zooms like
// a pinch. The focus point stays inside a box over the site (x and z).
//
// Subscribed to the runtime's gesture system while enabled. Angles are in
// degrees, distances in metres. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/gesture/Finger.h"
#include "engine/math/Vector.h"

namespace Velmara3D::Modes::OverviewMode {

class OverviewModeCameraController : public engine::Component {
  public:
    static constexpr float kMobileRotationSensitivity = 0.2f;  // degrees per scaled unit
    static constexpr float kMobilePanSensitivity = 0.01f;
    static constexpr float kPinchScaleThreshold = 0.05f;
    static constexpr float kMobilePinchSensitivity = 0.1f;  // the wheel's weight in a pinch

    engine::Ref<engine::Object> cameraTransform;
    engine::Vector3 viewFocusPoint{0, 0, 0};
    engine::Vector3 _appliedViewFocusPoint{0, 0, 0};
    engine::Vector3 _appliedViewFocusPointVelocity{0, 0, 0};
    // Target pitch, kept in [-maxViewAngleX, -minViewAngleX].
    float viewAngleX = -35;
    float viewAngleY = 180;
    float minViewAngleX = 15;
    float maxViewAngleX = 85;
    float _appliedAngleX = -35;
    float _appliedAngleY = 180;
    float _angleXVelocity = 0;
    float _angleYVelocity = 0;
    float viewDistance = 280;
    float _appliedDistance = 280;
    float _distanceVelocity = 0;
    float minViewDistance = 20;
    float maxViewDistance = 450;
    float viewSmoothTime = 0.25f;
    float dragShiftSpeedX = -20;
    float dragShiftSpeedY = -20;
    engine::Vector3 maxViewFocusPoint{150, 0, 150};
    engine::Vector3 minViewFocusPoint{-150, 0, -150};
    float mobileRotationSensitivity = kMobileRotationSensitivity;
    float mobilePanSensitivity = kMobilePanSensitivity;
    float pinchScaleThreshold = kPinchScaleThreshold;
    float mobilePinchSensitivity = kMobilePinchSensitivity;

    // The gesture handler: the fingers of this frame and the wheel notches
    // of this frame (positive away from the user). Two fingers zoom when
    // their pinch passes the threshold and always pan; one finger orbits;
    // more fingers change nothing. The wheel zooms whenever it turned and
    // two fingers are not down.
    void HandleGesture(const std::vector<engine::gesture::Finger>& fingers, float wheelNotches = 0);
    // Moves the applied values toward the targets by `deltaTime` seconds and
    // places the camera.
    void ApplyView(float deltaTime);
    // Applied values := targets, camera placed (no glide).
    void SnapToTargets();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void PlaceCamera();
    engine::Subscription gestures_;
};

}  // namespace Velmara3D::Modes::OverviewMode
