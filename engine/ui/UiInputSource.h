// SPDX-License-Identifier: MIT
#pragma once
// Where the EventSystem reads the pointer and the keyboard's text from, once
// per frame. The mouse and keyboard backend implements it for the program;
// VirtualUiInput implements it for tests and automation.

#include <array>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

struct PointerState {
    // Screen pixels, origin bottom-left, y up.
    Vector2 position{};
    // Held buttons, indexed by PointerButton.
    std::array<bool, kPointerButtonCount> held{};
    // Wheel movement since the last read.
    Vector2 scroll{};
};

class IUiInputSource {
  public:
    virtual ~IUiInputSource() = default;
    // The pointer now; the scroll it reports is consumed by the read.
    virtual PointerState ReadPointer() = 0;
    // Text and keys typed since the last call, oldest first.
    virtual std::vector<TextInputEvent> TakeTextInput() = 0;
};

}  // namespace engine::ui
