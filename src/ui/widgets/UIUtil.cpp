// SPDX-License-Identifier: MIT
#include "src/ui/widgets/UIUtil.h"

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "src/ui/widgets/UiCamera.h"

namespace Velmara3D::UI::Basic {

// Answers pointer and camera questions for pages. The hit tests take a point, raycast the
// interface there and return the front hit or null; the overloads without a point read it from the
// event system first. The camera helpers go through UiCamera and give false or a zero vector when
// none is installed.
engine::Object* UIUtil::GetOverUIObj(const engine::ui::Canvas& canvas) {
    return GetOverUIObj(canvas, engine::ui::EventSystem::Of(canvas.runtime()).pointerPosition());
}

engine::Object* UIUtil::GetOverUIObj(const engine::ui::Canvas& canvas, engine::Vector2 position) {
    auto hits = engine::ui::RaycastAll(canvas.runtime(), position, &canvas);
    return hits.empty() ? nullptr : hits.front().object;
}

// Searches the current runtime instead of one canvas, and gives null when no runtime is current.
engine::Object* UIUtil::GetClickedUIObject(engine::Vector2 position) {
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) return nullptr;
    auto hits = engine::ui::RaycastAll(*rt, position);
    return hits.empty() ? nullptr : hits.front().object;
}

engine::Object* UIUtil::GetClickedUIObject() {
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) return nullptr;
    return GetClickedUIObject(engine::ui::EventSystem::Of(*rt).pointerPosition());
}

bool UIUtil::ObjectVisible(const engine::Object& obj) {
    IUiCamera* camera = UiCamera::Get();
    // Tests a small fixed box at the object's position, not its real extents, so a large object
    // can reach into view and still count as not visible.
    return camera && camera->IntersectsFrustum(obj.transform().position(), {0.1f, 0.1f, 0.1f});
}

engine::Vector2 UIUtil::WorldToCanvas(const engine::ui::Canvas& canvas,
                                      engine::Vector3 worldPosition) {
    IUiCamera* camera = UiCamera::Get();
    auto* rt = engine::ui::GetRectTransform(canvas.gameObject());
    if (!camera || !rt) return {};
    engine::Vector2 s = camera->WorldToScreenPoint(worldPosition);
    float w = static_cast<float>(engine::Screen::width),
          h = static_cast<float>(engine::Screen::height);
    // Both sizes are divisors below.
    if (w <= 0 || h <= 0) return {};
    engine::Vector2 size = rt->rect().size();
    // Moves the origin from the bottom-left corner to the centre, then scales pixels to canvas
    // units: with a 1920 x 1080 screen and a 960 x 540 canvas, pixel (1440, 270) gives (240,
    // -135).
    return {(s.x - w / 2) / w * size.x, (s.y - h / 2) / h * size.y};
}

}  // namespace Velmara3D::UI::Basic
