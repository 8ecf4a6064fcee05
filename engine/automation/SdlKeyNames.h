// SPDX-License-Identifier: MIT
#pragma once
// How SDL's keys are named for engine/input and the interface. Keys are
// taken by scancode (the key's place on the keyboard), so that "<Keyboard>/w"
// is the same key on every keyboard layout.

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <string_view>

#include "engine/ui/EventInterfaces.h"

namespace engine::automation {

// The Keyboard control name of a scancode ("a", "leftShift", "numpadEnter"),
// or empty for a key the keyboard layout does not have.
std::string_view KeyNameOfScancode(SDL_Scancode scancode);
// The text-editing key of a key press, or EditKey::None.
ui::EditKey EditKeyOf(SDL_Keycode key);

}  // namespace engine::automation
