// SPDX-License-Identifier: MIT
#pragma once
// The player-input component: one action asset and its current action map,
// which is enabled exactly while this component is enabled and its object is
// active. The asset is owned by the runtime's InputSystem (loaded or added
// there by the scene); a removed asset reads as none here. Main thread only.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"

namespace engine::input {

class PlayerInput : public Component {
  public:
    // The map made current when an asset is set; empty or unknown: the
    // asset's first map.
    std::string defaultActionMap;

    // Sets the asset (null: none). The previous current map is disabled;
    // the new one is enabled when this component is active and enabled.
    void SetActions(InputActionAsset* asset);
    // The asset, or null when none is set or it has left the input system.
    InputActionAsset* actions() const;
    // Makes the map of this name current; false (and nothing changes) when
    // the asset has no such map.
    bool SwitchCurrentActionMap(std::string_view mapName);
    // The current map, or null without an asset or maps.
    InputActionMap* currentActionMap() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetCurrentMapEnabled(bool enabled) const;

    InputActionAsset* asset_ = nullptr;
    std::string currentMap_;
};

}  // namespace engine::input
