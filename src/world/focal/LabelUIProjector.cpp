// SPDX-License-Identifier: MIT
#include "src/world/focal/LabelUIProjector.h"

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace Velmara3D::Functions::Inspection {

// Moves a UI rect to where a world point appears on screen: Project takes the target's position
// through the camera to a pixel, and ScreenToCentred turns that into canvas units from the centre.
// On a 1920 x 1080 screen with a 960 x 540 canvas, pixel (1440, 540) becomes (240, 0). A screen
// without area gives a default vector instead of a division by zero.
engine::Vector2 LabelUIProjector::ScreenToCentred(engine::Vector2 s, engine::Vector2 screen,
                                                  engine::Vector2 canvasSize) {
    if (screen.x <= 0 || screen.y <= 0) return {};
    return {(s.x - screen.x / 2) / screen.x * canvasSize.x, (s.y - screen.y / 2) / screen.y * canvasSize.y};
}

void LabelUIProjector::Start() {
    _canvas = engine::ui::FindCanvas(&object());
    _rectTransform = engine::ui::GetRectTransform(&object());
}

void LabelUIProjector::Project() {
    // Project can be called before Start has run. The canvas is looked up again only while the own
    // rect is missing.
    if (!_rectTransform) Start();
    engine::Object* t = target.get();
    engine::ui::Canvas* canvas = _canvas.get();
    engine::ui::RectTransform* canvasRect = canvas ? engine::ui::GetRectTransform(&canvas->object()) : nullptr;
    if (!t || !canvasRect || !_rectTransform) return;
    engine::render::Camera* camera = engine::render::MainCamera(runtime());
    if (!camera) camera = runtime().FindObjectOfType<engine::render::Camera>();
    if (!camera) return;
    const engine::Vector3 s = camera->WorldToScreenPoint(t->transform().position());
    _rectTransform->SetAnchoredPosition(
        ScreenToCentred({s.x, s.y},
                        {static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)},
                        canvasRect->rect().size()));
}

}  // namespace Velmara3D::Functions::Inspection
