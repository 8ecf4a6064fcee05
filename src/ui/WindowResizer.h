// SPDX-License-Identifier: MIT
#pragma once
// Resizes a window from one of its edge or corner handles.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventInterfaces.h"
#include "src/ui/CursorSetter.h"
#include "src/ui/Window.h"

namespace Velmara3D::UI {

// On each handle. `edge` per axis: x -1 the left edge, 1 the right; y -1 the bottom, 1 the
// top; 0 leaves that axis; corners set both. While the window's canResize is set, dragging
// moves the handle's sides with the pointer (converted to canvas units by the window's canvas
// scale), the opposite sides stay, and the size stays within the window's [minSize, maxSize];
// then the window takes its new size (FromWindowSize). CursorManager::LockCursorImage is set
// during the drag. Main thread only.
class WindowResizer : public engine::Component, public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler, public engine::ui::IEndDragHandler {
public:
    std::string cursor;          // picture id; not used
    engine::Ref<Window> window;  // the Window above, taken at start when unset
    engine::Vector2 edge{};
    engine::Vector2 _mouseDelta{};  // not used
    engine::Vector2 _mouseOrigin{};
    engine::Vector2 _originOffsetMin{}, _originOffsetMax{};
    engine::Vector2 _originSize{};
    engine::Ref<CursorSetter> _cursorSetter;  // on this handle, taken at start

    void Start() override;
    void Update() override;
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
};

}  // namespace Velmara3D::UI
