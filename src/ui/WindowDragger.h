// SPDX-License-Identifier: MIT
#pragma once
// Moves a window by dragging its caption bar.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Text.h"
#include "src/ui/Window.h"

namespace Velmara3D::UI {

// On the caption bar (or any object inside a Window). A drag that begins while the window's
// canMove is set keeps the grab point under the pointer; one that begins while it is off
// leaves the window where it is for the whole drag. With `siblingSet` the window comes to the
// front of its siblings when the drag begins. Main thread only.
class WindowDragger : public engine::Component, public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler, public engine::ui::IEndDragHandler {
public:
    std::string cursor;                // picture id; not used
    engine::Ref<Window> window;        // the Window above, taken at start when unset
    engine::Vector2 edge{};            // not used by dragging
    engine::Vector3 _offset{};         // window position minus grab point (world units)
    float _rangeX = 0, _rangeY = 0;    // not used
    engine::Ref<engine::ui::Text> text;  // not used
    bool siblingSet = true;
    float scale = 1;                   // not used

    void Start() override;
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

private:
    bool dragging_ = false;
};

}  // namespace Velmara3D::UI
