// SPDX-License-Identifier: MIT
#pragma once
// Keeps its rect at the screen position of a world point: each late update
// its anchored position becomes the target's position projected by the main
// camera (any camera when none is drawn), measured from the screen centre in
// units of the canvas above it. A point behind the camera lands somewhere
// meaningless; the label hides it by its fade. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Velmara3D::Functions::Inspection {

class LabelUIProjector : public engine::Component {
  public:
    engine::Ref<engine::Object> target;
    engine::Ref<engine::ui::Canvas> _canvas;     // taken at start
    engine::ui::RectTransform* _rectTransform = nullptr;  // own rect, taken at start

    // Screen pixel `s` on a W x H screen as a position on a canvas of
    // `canvasSize`, relative to its centre.
    static engine::Vector2 ScreenToCentred(engine::Vector2 s, engine::Vector2 screen, engine::Vector2 canvasSize);
    // Moves the rect now; nothing without a target, a camera or a canvas.
    void Project();

    void Start() override;
    void LateUpdate() override { Project(); }
};

}  // namespace Velmara3D::Functions::Inspection
