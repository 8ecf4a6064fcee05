// SPDX-License-Identifier: MIT
#pragma once
// The mouse. Controls: "position" (pixels, origin at the lower left of the
// window, y up), "delta" (pixels moved since the frame began, y up), "scroll"
// (wheel notches since the frame began, y positive away from the user), their
// "/x" and "/y" axes, and the buttons "leftButton", "rightButton",
// "middleButton", "forwardButton", "backButton". A platform layer that counts
// y downwards flips it before injecting.

#include "engine/input/InputDevice.h"

namespace engine::input {

class Mouse : public InputDevice {
  public:
    Mouse();

    // Moves the pointer to `position` and adds `delta` to this frame's motion.
    // Both are given because a locked cursor moves without changing position.
    void InjectMotion(Vector2 position, Vector2 delta);
    // Moves the pointer to `position`; the motion is the difference.
    void InjectMoveTo(Vector2 position) { InjectMotion(position, position - Position()); }
    // Adds wheel notches to this frame's scroll.
    void InjectScroll(Vector2 notches);
    // Presses or releases a button by name; false for an unknown name.
    bool InjectButton(std::string_view button, bool down) {
        return InjectControl(button, down ? 1.0f : 0.0f);
    }

    Vector2 Position() const;
    Vector2 Delta() const;
    Vector2 Scroll() const;
    bool IsPressed(std::string_view button) const;
    bool WasPressedThisFrame(std::string_view button) const;
    bool WasReleasedThisFrame(std::string_view button) const;

  private:
    void OnBeginFrame() override;
    Vector2 ReadPair(int xIndex) const;

    int positionX_, deltaX_, scrollX_;
};

}  // namespace engine::input
