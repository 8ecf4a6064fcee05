// SPDX-License-Identifier: MIT
#pragma once
// Static helpers for pages: what interface object is under the pointer or a screen point,
// whether a scene object is in the camera's view, and where a world point lands on a canvas.
// The pointer is the runtime's event-system pointer. Main thread only.

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"

namespace Velmara3D::UI::Basic {

struct UIUtil {
    // The topmost object of `canvas` (and its subtree) under the pointer / at `position`, or null.
    static engine::Object* GetOverUIObj(const engine::ui::Canvas& canvas);
    static engine::Object* GetOverUIObj(const engine::ui::Canvas& canvas, engine::Vector2 position);
    // The topmost object of every canvas at a screen position / under the pointer, or null.
    static engine::Object* GetClickedUIObject(engine::Vector2 position);
    static engine::Object* GetClickedUIObject();
    // Whether a box of edge 0.1 centred on the object meets the camera's view; false without
    // a camera.
    static bool ObjectVisible(const engine::Object& obj);
    // The point's position on `canvas` measured from the canvas centre, in canvas units;
    // (0, 0) without a camera.
    static engine::Vector2 WorldToCanvas(const engine::ui::Canvas& canvas,
                                         engine::Vector3 worldPosition);
};

}  // namespace Velmara3D::UI::Basic
