// SPDX-License-Identifier: MIT
#pragma once
// A panel over the right part of a touch screen: dragging on it turns the
// character camera. A press counts only when it lands on the panel itself
// (not on a button lying over it) within the right `rightScreenRatio` of the
// screen width; each drag step then turns the camera controller by the
// finger's movement times `sensitivity`, the vertical part inverted with
// `invertY`.
//
// The camera controller is the character's camera rig on the main camera (the
// camera drawn last); a turn is its Rotate (degrees right, degrees up). The panel
// looks for it every kSearchIntervalSeconds until it has one, and again once
// the one it had is destroyed (a new character brings a new camera rig). It
// says once that it starts looking, once when it finds a controller, and only
// once per search that no main camera exists yet, so a scene without a
// camera does not fill the log. Main thread only.

#include "engine/character/CameraController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventInterfaces.h"

class TouchLookPanel : public engine::Component,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IPointerUpHandler {
  public:
    static constexpr float kDefaultSensitivity = 0.1f;
    static constexpr float kMinSensitivity = 0.01f;
    static constexpr float kMaxSensitivity = 1.0f;
    static constexpr double kSearchIntervalSeconds = 0.5;

    float sensitivity = kDefaultSensitivity;
    bool invertY = true;
    // The right part of the screen, as a fraction of its width, in which a
    // press starts a look drag.
    float rightScreenRatio = 0.5f;
    engine::Vector2 _previousPosition;
    bool _isActive = false;
    // The controller turned by drags; found on the main camera.
    engine::Ref<engine::character::CameraController> cameraController;

    // Stores `newSensitivity` limited to kMinSensitivity..kMaxSensitivity.
    void SetSensitivity(float newSensitivity);
    void ToggleInvertY(bool invert) { invertY = invert; }

    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;

  private:
    engine::Routine FindCameraController();
};
