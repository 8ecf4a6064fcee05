// SPDX-License-Identifier: MIT
#include "src/input/CharacterInput.h"

#include "engine/core/Log.h"
#include "engine/input/LoadInputActionAsset.h"

using engine::input::InputAction;
using engine::input::InputActionMap;

// Wraps one input asset, which the constructor parses from Text() and registers with the input
// system. Calls are forwarded to it, and while `asset_` is null they do nothing or return an empty
// result. MapActions looks its map up by name on each call instead of keeping a pointer, so it
// follows the owner's state after Dispose too.
InputActionMap* CharacterInput::MapActions::Get() const {
    return owner_->asset_ ? owner_->asset_->FindMap(mapName_) : nullptr;
}

void CharacterInput::MapActions::Enable() const {
    if (InputActionMap* map = Get()) map->Enable();
}

void CharacterInput::MapActions::Disable() const {
    if (InputActionMap* map = Get()) map->Disable();
}

bool CharacterInput::MapActions::enabled() const {
    InputActionMap* map = Get();
    return map && map->IsEnabled();
}

InputAction* CharacterInput::MapActions::FindAction(std::string_view name) const {
    InputActionMap* map = Get();
    return map ? map->FindAction(name) : nullptr;
}

CharacterInput::CharacterInput(engine::input::InputSystem& input) : input_(&input) {
    auto result = engine::input::ParseInputActionAsset(Text(), input.Composites());
    // A parse failure is logged, not thrown, and nothing is registered.
    if (!result.asset) {
        engine::Log::Error("[CharacterInput] The built-in action maps do not load: " +
                           result.error);
        return;
    }
    // The parsed asset is moved into the input system; the address kept here is what Dispose later
    // hands back.
    asset_ = &input.AddAsset(std::move(*result.asset));
}

void CharacterInput::Dispose() {
    if (!asset_) return;
    input_->RemoveAsset(*asset_);
    // Clearing the pointer makes a second Dispose return early.
    asset_ = nullptr;
}

void CharacterInput::Enable() {
    if (asset_) asset_->Enable();
}

void CharacterInput::Disable() {
    if (asset_) asset_->Disable();
}

void CharacterInput::SetBindingMask(std::optional<std::string> group) {
    if (asset_) asset_->SetBindingMask(std::move(group));
}

std::optional<std::string> CharacterInput::bindingMask() const {
    return asset_ ? asset_->BindingMask() : std::nullopt;
}

std::vector<engine::input::ControlScheme> CharacterInput::controlSchemes() const {
    return asset_ ? asset_->ControlSchemes() : std::vector<engine::input::ControlScheme>{};
}

// Lists the actions map by map. The pointers are not copies, so they should not be kept past
// Dispose.
std::vector<InputAction*> CharacterInput::Actions() const {
    std::vector<InputAction*> out;
    if (!asset_) return out;
    for (InputActionMap& map : asset_->Maps())
        for (InputAction& action : map.Actions()) out.push_back(&action);
    return out;
}
