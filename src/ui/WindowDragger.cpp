// SPDX-License-Identifier: MIT
#include "src/ui/WindowDragger.h"

#include "engine/core/Object.h"

namespace Velmara3D::UI {
namespace {

// The pointer's point on the plane of the window's rectangle. Screen-space canvases map
// screen pixels to world units one to one, so the point is the pointer at the window's depth.
engine::Vector3 PointOnWindowPlane(const Window& w, engine::Vector2 pointer) {
    return {pointer.x, pointer.y, w.transform().position().z};
}

}  // namespace

void WindowDragger::Start() {
    if (!window) window = object().GetComponentInParent<Window>(true);
}

void WindowDragger::OnBeginDrag(engine::ui::PointerEventData& data) {
    dragging_ = false;
    if (!window) Start();
    if (!window || !window->canMove) return;
    if (siblingSet) window->object().SetAsLastSibling();
    // Measured from where the press began, so the grab point stays under the pointer even
    // though the drag is only recognised after the pointer has moved a little.
    _offset = window->transform().position() - PointOnWindowPlane(*window, data.pressPosition);
    dragging_ = true;
}

void WindowDragger::OnDrag(engine::ui::PointerEventData& data) {
    if (!dragging_ || !window || !window->canMove) return;
    window->transform().SetPosition(PointOnWindowPlane(*window, data.position) + _offset);
}

void WindowDragger::OnEndDrag(engine::ui::PointerEventData&) { dragging_ = false; }

}  // namespace Velmara3D::UI
