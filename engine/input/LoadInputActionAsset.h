// SPDX-License-Identifier: MIT
#pragma once
// Reads an action file (assets/input/*.json):
//
// {
//   "name": "CharacterInput",
//   "controlSchemes": [
//     {"name": "Keyboard", "devices": [{"layout": "Keyboard", "optional": true}, ...]}, ...],
//   "maps": [
//     {"name": "Gameplay", "actions": [
//       {"name": "Horizontal", "type": "value", "controlType": "axis",
//        "pressPoint": 0.5, "processors": [...],
//        "bindings": [
//          {"path": "<Gamepad>/leftStick/x", "groups": ["Gamepad"], "processors": [...]},
//          {"composite": "1DAxis", "parameters": {"minValue": -0.3, "maxValue": 0.3},
//           "parts": {"negative": "<Keyboard>/a",
//                     "positive": ["<Keyboard>/d", {"path": "<Keyboard>/rightArrow", "processors":
//                     [...]}]},
//           "groups": ["Keyboard"]}]}]}]}
//
// "type" is "button" or "value"; "controlType" is "button", "axis", "vector2"
// or absent (any). Processors are described in InputProcessor.h, composites
// in AxisComposite.h and Vector2Composite.h. Maps start disabled.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/CompositeRegistry.h"
#include "engine/input/InputActionAsset.h"

namespace engine::input {

struct InputAssetLoadResult {
    std::optional<InputActionAsset> asset;
    std::string error;  // what is wrong and where ("map \"Gameplay\", action \"Jump\": ..."); empty
                        // on success
};

// Parses action-file text. Fails on malformed JSON, a missing or duplicate
// name, an unknown type, composite, part or processor, or a malformed binding
// path. A path naming a layout no device has is fine: it binds nothing.
InputAssetLoadResult ParseInputActionAsset(std::string_view text,
                                           const CompositeRegistry& composites);
// Reads and parses one file; a file that cannot be read is an error.
InputAssetLoadResult LoadInputActionAsset(const std::filesystem::path& file,
                                          const CompositeRegistry& composites);

}  // namespace engine::input
