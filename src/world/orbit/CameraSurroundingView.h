// SPDX-License-Identifier: MIT
#pragma once
// An orbit camera that circles a focus object. A drag with the left mouse
// button that begins over the interface object named "Background" of
// `canvas` turns it (yaw unlimited, pitch within minX..maxX); the wheel over
// that background moves it nearer (away from the user) or farther, within
// minDistance..maxDistance. The camera follows its targets in the same frame,
// with no smoothing, and never goes below the world height `lowestY`.
//
// Lives on the camera's object; reads the runtime's input system (the mouse's
// position and left button, the named axes "Mouse X", "Mouse Y" and "Mouse
// ScrollWheel"). Without a focus it leaves the camera where it is. Main
// thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"

namespace Velmara3D::Functions::CameraControl {

class CameraSurroundingView : public engine::Component {
  public:
    // Degrees of turn per unit of the look axes, before swipeSensitivity.
    static constexpr float kDegreesPerLookUnit = 7;
    // Distance per wheel notch, before scrollSensitivity.
    static constexpr float kDistancePerNotch = 4;
    // The name of the interface object over which drags and the wheel count.
    static constexpr const char* kBackgroundName = "Background";

    engine::Ref<engine::Object> viewFocus;  // the point orbited (its transform)
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Vector3 pivotOffset;  // extra offset in the camera's own axes
    float targetX = 45;           // pitch, degrees
    float targetY = 45;           // yaw, degrees
    float targetZ = 0;            // roll, degrees
    float targetDistance = 10;
    float smoothTime = 0.1f;  // not read: the camera follows at once
    float needTime = 0.5f;    // not read
    float minDistance = 5, maxDistance = 40;
    float minX = 5, maxX = 85;
    float scrollSensitivity = 1;
    float swipeSensitivity = 1;
    float lowestY = 0.3f;   // lowest world height of the camera
    bool _canDrag = false;  // the current press began on the background
    engine::Quaternion _rotation;

    // Takes this frame's pointer input into the targets.
    void UpdateInput();
    // Places the camera from the targets and the focus.
    void UpdateCamera();
    void Update() override;

  private:
    bool PointerOverBackground(engine::Vector2 pointer) const;
};

}  // namespace Velmara3D::Functions::CameraControl
