// SPDX-License-Identifier: MIT
#include "engine/input/InputControl.h"

#include "engine/input/InputValue.h"

namespace engine::input {

// Derives press and release edges by comparing IsPressed before and after each write, so an axis,
// for which IsPressed is false at any value, never records one.
bool InputControl::IsPressed() const { return isButton_ && value_ >= kDefaultPressPoint; }

void InputControl::Set(float value) {
    if (value == value_) return;
    bool was = IsPressed();
    value_ = value;
    bool now = IsPressed();
    if (!was && now) wentDown_ = true;
    if (was && !now) wentUp_ = true;
}

void InputControl::BeginFrame() {
    wentDown_ = false;
    wentUp_ = false;
}

}  // namespace engine::input
