// SPDX-License-Identifier: MIT
#pragma once
// Drives the interface as a user would, for tests and automation: it moves
// the event system's virtual pointer, holds and releases its buttons and
// types text, stepping the runtime one frame (of `frameSeconds`) after each
// change so that every event goes through the same path a mouse's does.
// Constructing it makes the virtual input the event system's source.

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

class PointerDriver {
  public:
    explicit PointerDriver(Runtime& rt, double frameSeconds = 1.0 / 60);

    // The centre of an interface object's rectangle in screen pixels.
    static Vector2 CenterOf(const Object& o);

    // Moves the pointer and steps a frame.
    void MoveTo(Vector2 screen);
    // Holds or releases a button and steps a frame.
    void Press(PointerButton b = PointerButton::Left);
    void Release(PointerButton b = PointerButton::Left);
    // Moves to the point, presses and releases (three frames).
    void ClickAt(Vector2 screen, PointerButton b = PointerButton::Left);
    // Clicks the centre of `o`.
    void Click(const Object& o, PointerButton b = PointerButton::Left);
    // Moves to `from`, presses, moves to `to` in `steps` equal steps (one
    // frame each) and releases there.
    void Drag(Vector2 from, Vector2 to, int steps = 5, PointerButton b = PointerButton::Left);
    // Scrolls the wheel at the current position and steps a frame.
    void Scroll(Vector2 delta);
    // Queues UTF-8 text (delivered to the selected object) and steps a frame.
    void Type(std::string utf8);
    void PressKey(EditKey key);
    void Step();

    EventSystem& eventSystem() { return es_; }
    VirtualUiInput& input() { return es_.virtualInput(); }

  private:
    Runtime& rt_;
    EventSystem& es_;
    double dt_;
};

}  // namespace engine::ui
