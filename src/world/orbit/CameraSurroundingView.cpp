// SPDX-License-Identifier: MIT
#include "src/world/orbit/CameraSurroundingView.h"

#include "engine/core/Object.h"
#include "engine/input/InputRuntimeSystem.h"
#include "engine/math/Mathf.h"
#include "src/ui/widgets/UIUtil.h"

namespace Velmara3D::Functions::CameraControl {

// Turns mouse input into orbit targets and places the camera from them. Update runs UpdateInput
// before UpdateCamera, so a drag shows in the same frame, and then raises the camera if it ended
// too low.
bool CameraSurroundingView::PointerOverBackground(engine::Vector2 pointer) const {
    const engine::ui::Canvas* c = canvas.get();
    if (!c) return false;
    const engine::Object* over = UI::Basic::UIUtil::GetOverUIObj(*c, pointer);
    return over && over->name() == kBackgroundName;
}

void CameraSurroundingView::UpdateInput() {
    engine::input::InputSystem& input = engine::input::Input(runtime());
    const engine::input::Mouse* mouse = input.GetMouse();
    if (!mouse) return;
    const engine::Vector2 pointer = mouse->Position();
    // Decided at the press and kept while the button is held, so a drag may leave the background,
    // and one begun elsewhere does not start turning there.
    if (mouse->WasPressedThisFrame("leftButton")) _canDrag = PointerOverBackground(pointer);
    if (mouse->IsPressed("leftButton") && _canDrag) {
        targetY += input.LegacyAxis("Mouse X") * kDegreesPerLookUnit * swipeSensitivity;
        // With the defaults, an upward axis value of 1 takes the pitch from 45 to 38.
        targetX = engine::Mathf::Clamp(
            targetX - input.LegacyAxis("Mouse Y") * kDegreesPerLookUnit * swipeSensitivity, minX,
            maxX);
    }
    if (input.LegacyAxis("Mouse ScrollWheel") != 0 && PointerOverBackground(pointer)) {
        // With the defaults, a scroll of 1 takes the distance from 10 to 6, and another stops at
        // the minimum of 5.
        targetDistance = engine::Mathf::Clamp(
            targetDistance + scrollSensitivity * (mouse->Scroll().y * -kDistancePerNotch),
            minDistance, maxDistance);
    }
}

void CameraSurroundingView::UpdateCamera() {
    const engine::Object* focus = viewFocus.get();
    if (!focus) return;
    engine::Transform& camera = transform();
    _rotation = engine::Quaternion::Euler(targetX, targetY, targetZ);
    // Steps back from the focus along the new rotation's negative Z axis by targetDistance.
    engine::Vector3 position =
        focus->transform().position() + _rotation * engine::Vector3{0, 0, -1} * targetDistance;
    // The offset follows the camera's axes as they were before this frame's turn.
    position += camera.rotation() * pivotOffset;
    camera.SetPositionAndRotation(position, _rotation);
}

void CameraSurroundingView::Update() {
    UpdateInput();
    UpdateCamera();
    engine::Vector3 position = transform().position();
    // Only the height changes; the rotation stays as UpdateCamera set it.
    if (position.y < lowestY) {
        position.y = lowestY;
        transform().SetPosition(position);
    }
}

}  // namespace Velmara3D::Functions::CameraControl
