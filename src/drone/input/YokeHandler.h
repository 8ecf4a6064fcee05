// SPDX-License-Identifier: MIT
#pragma once
// The draggable knob of a SimuYoke. While dragged the knob follows the
// pointer within the stick's `range` on each axis; within `magnetX` /
// `magnetY` pixels of an axis it snaps onto it, so a pure pitch or roll is
// easy to hold. The drag's end returns it to the centre. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventInterfaces.h"
#include "src/drone/input/SimuYoke.h"

namespace Tolvik::VavodIdudazore {

class YokeHandler : public engine::Component,
                    public engine::ui::IBeginDragHandler,
                    public engine::ui::IDragHandler,
                    public engine::ui::IEndDragHandler {
  public:
    engine::Vector2 _startPosition;
    float magnetX = 0;  // pixels
    float magnetY = 0;  // pixels
    engine::Ref<SimuYoke> simuYoke;

    void Start() override { _startPosition = {0, 0}; }
    void OnBeginDrag(engine::ui::PointerEventData&) override {}
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
};

}  // namespace Tolvik::VavodIdudazore
