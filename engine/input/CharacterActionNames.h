// SPDX-License-Identifier: MIT
#pragma once
// The action names the third-person character reads through its input
// (CharacterInputBase). The action asset's current map must offer them.

#include <string_view>

namespace engine::input::CharacterActionNames {

// Movement, -1..1 each: strafe (right positive) and forward (forward positive).
inline constexpr std::string_view kHorizontal = "Horizontal";
inline constexpr std::string_view kVertical = "Vertical";
// Look: pointer motion of the frame and the right stick.
inline constexpr std::string_view kMouseX = "Mouse X";
inline constexpr std::string_view kMouseY = "Mouse Y";
inline constexpr std::string_view kControllerX = "Controller X";
inline constexpr std::string_view kControllerY = "Controller Y";
// Camera distance (wheel) and the first/third person switch.
inline constexpr std::string_view kMouseScrollWheel = "Mouse ScrollWheel";
inline constexpr std::string_view kTogglePerspective = "Toggle Perspective";
// Abilities.
inline constexpr std::string_view kJump = "Jump";
inline constexpr std::string_view kChangeSpeeds = "Change Speeds";  // sprint while held
inline constexpr std::string_view kCrouch = "Crouch";
inline constexpr std::string_view kLean = "Lean";  // -1 left, +1 right
inline constexpr std::string_view kAction = "Action";
inline constexpr std::string_view kFire1 = "Fire1";
inline constexpr std::string_view kFire2 = "Fire2";

}  // namespace engine::input::CharacterActionNames
