// SPDX-License-Identifier: MIT
#pragma once
// The map's tool bar: keeps the map centred on the marker of the mode the
// user is in (the topmost mode of the local player's path that the map can
// focus on) and, in the free direction mode, turns the map with that
// marker's heading; zooms by whole steps. Dragging the map drops the focus.
// Its buttons are bound to ToggleFocus, ZoomUp, ZoomDown and
// SetDirectionMode. Main thread only.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "src/ui/widgets/ButtonExtension.h"

namespace Velmara3D::World {

class MiniMap;

enum class DirectionMode { North = 0, Free = 1 };

class MiniMapToolBar : public engine::Component {
  public:
    engine::Ref<MiniMap> miniMap;
    engine::Ref<UI::Basic::ButtonExtension> focusButton, northButton, freeDirectionButton;
    bool isFocusedOnPlayer = true;
    engine::Color normalColor{0.18f, 0.2f, 0.24f, 0.9f};
    engine::Color highlightColor{0.25f, 0.55f, 0.9f, 1};
    float zoomDelta = 1;  // zoom levels per button press
    engine::Ref<engine::Object> directionSelector;
    DirectionMode directionMode = DirectionMode::North;

    // The local player's mode path, root first; unset: the local ModesManager's.
    std::function<std::vector<engine::Ref<engine::Object>>()> modePath;

    void ToggleFocus() { isFocusedOnPlayer = !isFocusedOnPlayer; }
    void ZoomUp();
    void ZoomDown();
    // 0 North, 1 Free; other values are ignored.
    void SetDirectionMode(int mode);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

  private:
    std::vector<engine::Ref<engine::Object>> CurrentPath() const;
    engine::Subscription drag_;
};

}  // namespace Velmara3D::World
