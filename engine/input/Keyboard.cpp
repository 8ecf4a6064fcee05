// SPDX-License-Identifier: MIT
#include "engine/input/Keyboard.h"

#include <algorithm>
#include <iterator>

namespace engine::input {
namespace {

// Defines the key names of the keyboard device and answers state queries by name. The constructor
// turns each entry of this table into one button, so the table is the single source for the
// device's controls, for KeyNames() and for HasKey(). The state queries do not read the table;
// they look up the control made from it and ask that control.
constexpr std::string_view kKeys[] = {
    "a",
    "b",
    "c",
    "d",
    "e",
    "f",
    "g",
    "h",
    "i",
    "j",
    "k",
    "l",
    "m",
    "n",
    "o",
    "p",
    "q",
    "r",
    "s",
    "t",
    "u",
    "v",
    "w",
    "x",
    "y",
    "z",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "space",
    "enter",
    "escape",
    "backspace",
    "tab",
    "capsLock",
    "leftShift",
    "rightShift",
    "leftCtrl",
    "rightCtrl",
    "leftAlt",
    "rightAlt",
    "leftMeta",
    "rightMeta",
    "upArrow",
    "downArrow",
    "leftArrow",
    "rightArrow",
    "insert",
    "delete",
    "home",
    "end",
    "pageUp",
    "pageDown",
    "printScreen",
    "scrollLock",
    "pause",
    "backquote",
    "minus",
    "equals",
    "leftBracket",
    "rightBracket",
    "backslash",
    "semicolon",
    "quote",
    "comma",
    "period",
    "slash",
    "contextMenu",
    "f1",
    "f2",
    "f3",
    "f4",
    "f5",
    "f6",
    "f7",
    "f8",
    "f9",
    "f10",
    "f11",
    "f12",
    "numLock",
    "numpad0",
    "numpad1",
    "numpad2",
    "numpad3",
    "numpad4",
    "numpad5",
    "numpad6",
    "numpad7",
    "numpad8",
    "numpad9",
    "numpadDivide",
    "numpadMultiply",
    "numpadMinus",
    "numpadPlus",
    "numpadPeriod",
    "numpadEnter",
};

}  // namespace

Keyboard::Keyboard() : InputDevice("Keyboard") {
    // Buttons are added in table order, so reordering the table also changes the order in which
    // they are created.
    for (std::string_view key : kKeys) AddButton(std::string(key));
}

// The span views a constant array with static lifetime, so callers may keep it.
std::span<const std::string_view> Keyboard::KeyNames() { return kKeys; }

// Scans the table for an exact, case-sensitive match: "leftShift" is found, "LeftShift" is not. It
// needs no keyboard device.
bool Keyboard::HasKey(std::string_view key) {
    return std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys);
}

bool Keyboard::IsPressed(std::string_view key) const {
    const InputControl* control = FindControl(key);
    // An unknown name finds no control and reads as not pressed instead of failing; the two edge
    // queries below do the same.
    return control && control->IsPressed();
}

bool Keyboard::WasPressedThisFrame(std::string_view key) const {
    const InputControl* control = FindControl(key);
    return control && control->WasPressedThisFrame();
}

bool Keyboard::WasReleasedThisFrame(std::string_view key) const {
    const InputControl* control = FindControl(key);
    return control && control->WasReleasedThisFrame();
}

}  // namespace engine::input
