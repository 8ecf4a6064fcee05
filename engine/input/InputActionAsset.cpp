// SPDX-License-Identifier: MIT
#include "engine/input/InputActionAsset.h"

namespace engine::input {

// Finds an asset's maps, actions and control schemes by linear search on the exact name. AddMap
// relies on FindMap to turn down a taken name, FindAction either narrows the search to one map or
// goes through them all in order, and Enable and Disable pass the call on to each map.
InputActionMap* InputActionAsset::AddMap(InputActionMap map) {
    if (FindMap(map.Name())) return nullptr;
    maps_.push_back(std::move(map));
    return &maps_.back();
}

InputActionMap* InputActionAsset::FindMap(std::string_view name) {
    for (InputActionMap& map : maps_)
        if (map.Name() == name) return &map;
    return nullptr;
}

const InputActionMap* InputActionAsset::FindMap(std::string_view name) const {
    return const_cast<InputActionAsset*>(this)->FindMap(name);
}

InputAction* InputActionAsset::FindAction(std::string_view name) {
    // Splits at the first slash: "UI/Submit" asks the map "UI" for "Submit". An unknown map gives
    // null, with no second try as a bare name.
    if (size_t slash = name.find('/'); slash != std::string_view::npos) {
        InputActionMap* map = FindMap(name.substr(0, slash));
        return map ? map->FindAction(name.substr(slash + 1)) : nullptr;
    }
    InputAction* firstFound = nullptr;
    for (InputActionMap& map : maps_) {
        InputAction* action = map.FindAction(name);
        if (!action) continue;
        if (map.IsEnabled()) return action;
        if (!firstFound) firstFound = action;
    }
    return firstFound;
}

const ControlScheme* InputActionAsset::FindControlScheme(std::string_view name) const {
    for (const ControlScheme& scheme : schemes_)
        if (scheme.name == name) return &scheme;
    return nullptr;
}

void InputActionAsset::Enable() {
    for (InputActionMap& map : maps_) map.Enable();
}

void InputActionAsset::Disable() {
    for (InputActionMap& map : maps_) map.Disable();
}

}  // namespace engine::input
