// SPDX-License-Identifier: MIT
#include "src/ui/WindowResizer.h"

#include "engine/core/Object.h"
#include "src/ui/CursorManager.h"
#include "src/ui/ResizeWindowOffsets.h"

namespace Velmara3D::UI {

// Lets a window handle resize the window by dragging. OnBeginDrag records the pointer position,
// offsets and size, and OnDrag recomputes the window from that record on each event, so both must
// run in that order. Update keeps the handle's cursor in step with the window's canResize.
void WindowResizer::Start() {
    if (!window) window = object().GetComponentInParent<Window>(true);
    if (!_cursorSetter) _cursorSetter = GetComponent<CursorSetter>();
}

void WindowResizer::Update() {
    if (_cursorSetter && window) _cursorSetter->isEnabled = window->canResize;
}

void WindowResizer::OnBeginDrag(engine::ui::PointerEventData& data) {
    if (!window) Start();
    CursorManager::LockCursorImage = true;
    // From where the press began: the handle's side then follows the pointer exactly, with no
    // lag of the distance the pointer travelled before the drag was recognised.
    _mouseOrigin = data.pressPosition;
    // Without a window or its rect no starting offsets are recorded; OnDrag makes the same check
    // before using them.
    if (!window || !window->rectTransform()) return;
    auto* rt = window->rectTransform();
    _originOffsetMin = rt->offsetMin();
    _originOffsetMax = rt->offsetMax();
    _originSize = rt->rect().size();
}

void WindowResizer::OnDrag(engine::ui::PointerEventData& data) {
    if (!window || !window->canResize || !window->rectTransform()) return;
    CursorManager::LockCursorImage = true;
    float scale = window->canvas && window->canvas->scaleFactor() > 0 ? window->canvas->scaleFactor() : 1;
    // Measured from the press rather than the last event, so rounding or size limits don't add up.
    // With a scale factor of 1.5, 30 pixels of travel give 20 canvas units.
    engine::Vector2 d = (data.position - _mouseOrigin) / scale;
    ResizedOffsets r = ResizeWindowOffsets({_originOffsetMin, _originOffsetMax, _originSize}, edge, d,
                                           window->minSize, window->maxSize);
    auto* rt = window->rectTransform();
    rt->SetOffsetMin(r.offsetMin);
    rt->SetOffsetMax(r.offsetMax);
    window->FromWindowSize();
}

void WindowResizer::OnEndDrag(engine::ui::PointerEventData&) { CursorManager::LockCursorImage = false; }

}  // namespace Velmara3D::UI
