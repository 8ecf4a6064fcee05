// SPDX-License-Identifier: MIT
#include "engine/automation/SdlKeyNames.h"

#include <array>
#include <utility>

namespace engine::automation {
namespace {

// Turns SDL key identifiers into the names and editing keys the rest of the engine uses, through
// two lookups that share no state. Physical keys go by scancode: letters, digits, numpad digits
// and function keys are found by offset in arrays that follow SDL's numbering, and the rest by a
// scan of this table. Editing keys go by keycode through a switch. The names are string literals,
// so a returned view stays valid for the whole run.
constexpr std::pair<SDL_Scancode, std::string_view> kOtherKeys[] = {
    {SDL_SCANCODE_SPACE, "space"},
    {SDL_SCANCODE_RETURN, "enter"},
    {SDL_SCANCODE_ESCAPE, "escape"},
    {SDL_SCANCODE_BACKSPACE, "backspace"},
    {SDL_SCANCODE_TAB, "tab"},
    {SDL_SCANCODE_CAPSLOCK, "capsLock"},
    {SDL_SCANCODE_LSHIFT, "leftShift"},
    {SDL_SCANCODE_RSHIFT, "rightShift"},
    {SDL_SCANCODE_LCTRL, "leftCtrl"},
    {SDL_SCANCODE_RCTRL, "rightCtrl"},
    {SDL_SCANCODE_LALT, "leftAlt"},
    {SDL_SCANCODE_RALT, "rightAlt"},
    {SDL_SCANCODE_LGUI, "leftMeta"},
    {SDL_SCANCODE_RGUI, "rightMeta"},
    {SDL_SCANCODE_UP, "upArrow"},
    {SDL_SCANCODE_DOWN, "downArrow"},
    {SDL_SCANCODE_LEFT, "leftArrow"},
    {SDL_SCANCODE_RIGHT, "rightArrow"},
    {SDL_SCANCODE_INSERT, "insert"},
    {SDL_SCANCODE_DELETE, "delete"},
    {SDL_SCANCODE_HOME, "home"},
    {SDL_SCANCODE_END, "end"},
    {SDL_SCANCODE_PAGEUP, "pageUp"},
    {SDL_SCANCODE_PAGEDOWN, "pageDown"},
    {SDL_SCANCODE_PRINTSCREEN, "printScreen"},
    {SDL_SCANCODE_SCROLLLOCK, "scrollLock"},
    {SDL_SCANCODE_PAUSE, "pause"},
    {SDL_SCANCODE_GRAVE, "backquote"},
    {SDL_SCANCODE_MINUS, "minus"},
    {SDL_SCANCODE_EQUALS, "equals"},
    {SDL_SCANCODE_LEFTBRACKET, "leftBracket"},
    {SDL_SCANCODE_RIGHTBRACKET, "rightBracket"},
    {SDL_SCANCODE_BACKSLASH, "backslash"},
    {SDL_SCANCODE_SEMICOLON, "semicolon"},
    {SDL_SCANCODE_APOSTROPHE, "quote"},
    {SDL_SCANCODE_COMMA, "comma"},
    {SDL_SCANCODE_PERIOD, "period"},
    {SDL_SCANCODE_SLASH, "slash"},
    {SDL_SCANCODE_APPLICATION, "contextMenu"},
    {SDL_SCANCODE_NUMLOCKCLEAR, "numLock"},
    {SDL_SCANCODE_KP_DIVIDE, "numpadDivide"},
    {SDL_SCANCODE_KP_MULTIPLY, "numpadMultiply"},
    {SDL_SCANCODE_KP_MINUS, "numpadMinus"},
    {SDL_SCANCODE_KP_PLUS, "numpadPlus"},
    {SDL_SCANCODE_KP_PERIOD, "numpadPeriod"},
    {SDL_SCANCODE_KP_ENTER, "numpadEnter"},
};

// Indexed by the distance from SDL_SCANCODE_A, so the order must match SDL's consecutive letter
// codes: W lies 22 after A and gives "w". A missing or swapped entry would misname the letters
// after it.
constexpr std::string_view kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                         "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                         "s", "t", "u", "v", "w", "x", "y", "z"};
// SDL orders the digit row 1..9 then 0, and the keypad the same way.
constexpr std::string_view kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
constexpr std::string_view kNumpad[] = {"numpad1", "numpad2", "numpad3", "numpad4", "numpad5",
                                        "numpad6", "numpad7", "numpad8", "numpad9", "numpad0"};
// Covers F1 to F12 only; SDL numbers F13 and up in a separate run, and those keys end with an
// empty name.
constexpr std::string_view kFunction[] = {"f1", "f2", "f3", "f4",  "f5",  "f6",
                                          "f7", "f8", "f9", "f10", "f11", "f12"};

}  // namespace

std::string_view KeyNameOfScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return kLetters[s - SDL_SCANCODE_A];
    // The upper bound is the 0 key because SDL places it after 9: its offset from the 1 key is 9,
    // the last entry.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_0) return kDigits[s - SDL_SCANCODE_1];
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_0) return kNumpad[s - SDL_SCANCODE_KP_1];
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return kFunction[s - SDL_SCANCODE_F1];
    // These codes don't form one run that could be indexed, so they are compared one by one; the
    // order of the table does not affect the result.
    for (const auto& [code, name] : kOtherKeys)
        if (code == s) return name;
    return {};
}

// Takes the keycode, which follows the active keyboard layout, where KeyNameOfScancode takes the
// key's position.
ui::EditKey EditKeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return ui::EditKey::Backspace;
        case SDLK_DELETE:
            return ui::EditKey::Delete;
        case SDLK_LEFT:
            return ui::EditKey::Left;
        case SDLK_RIGHT:
            return ui::EditKey::Right;
        case SDLK_HOME:
            return ui::EditKey::Home;
        case SDLK_END:
            return ui::EditKey::End;
        // Both Enter keys edit text alike, although KeyNameOfScancode tells them apart as "enter"
        // and "numpadEnter".
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return ui::EditKey::Enter;
        case SDLK_ESCAPE:
            return ui::EditKey::Escape;
        case SDLK_TAB:
            return ui::EditKey::Tab;
        // Character keys end here too; what they type arrives separately as SDL text input events.
        default:
            return ui::EditKey::None;
    }
}

}  // namespace engine::automation
