// SPDX-License-Identifier: MIT
#include "engine/input/PlayerInput.h"

#include "engine/input/InputRuntimeSystem.h"

namespace engine::input {

// Ties one action map's enabled state to this component. The current map is kept by name and
// looked up again through actions() whenever it is switched, so an asset that has left the system
// is skipped. The old map must be disabled before the asset or name changes, as both are needed to
// find it.
void PlayerInput::SetActions(InputActionAsset* asset) {
    SetCurrentMapEnabled(false);
    asset_ = asset;
    currentMap_.clear();
    if (!asset_ || asset_->Maps().empty()) return;
    currentMap_ =
        asset_->FindMap(defaultActionMap) ? defaultActionMap : asset_->Maps().front().Name();
    if (isActiveAndEnabled()) SetCurrentMapEnabled(true);
}

InputActionAsset* PlayerInput::actions() const {
    // Without a game object there is no runtime whose input system could be asked.
    if (!asset_ || !gameObject()) return nullptr;
    // The system owns the asset; check it is still there before handing it out.
    for (const auto& owned : Input(runtime()).Assets())
        if (owned.get() == asset_) return asset_;
    return nullptr;
}

bool PlayerInput::SwitchCurrentActionMap(std::string_view mapName) {
    InputActionAsset* asset = actions();
    if (!asset || !asset->FindMap(mapName)) return false;
    // Choosing the current map again succeeds without touching its enabled state.
    if (mapName == currentMap_) return true;
    SetCurrentMapEnabled(false);
    currentMap_ = std::string(mapName);
    if (isActiveAndEnabled()) SetCurrentMapEnabled(true);
    return true;
}

InputActionMap* PlayerInput::currentActionMap() const {
    InputActionAsset* asset = actions();
    return asset ? asset->FindMap(currentMap_) : nullptr;
}

void PlayerInput::OnEnable() { SetCurrentMapEnabled(true); }

void PlayerInput::OnDisable() { SetCurrentMapEnabled(false); }

void PlayerInput::SetCurrentMapEnabled(bool enabled) const {
    if (InputActionMap* map = currentActionMap()) map->SetEnabled(enabled);
}

}  // namespace engine::input
