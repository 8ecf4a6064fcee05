// SPDX-License-Identifier: MIT
#include "engine/input/Mouse.h"

namespace engine::input {

// Builds the mouse's controls and keeps its position, motion and scroll in them. Only the index of
// each x axis is stored; ReadPair() and the Inject methods take the next index as y, so each y
// axis must be added straight after its x. Motion and scroll add up over a frame until
// OnBeginFrame() clears them, so that must run before the frame's events are injected.
Mouse::Mouse() : InputDevice("Mouse", {"Pointer"}) {
    positionX_ = AddAxis("position/x");
    AddAxis("position/y");
    deltaX_ = AddAxis("delta/x");
    AddAxis("delta/y");
    scrollX_ = AddAxis("scroll/x");
    AddAxis("scroll/y");
    AddAxisVector("position", "position/x", "position/y");
    AddAxisVector("delta", "delta/x", "delta/y");
    AddAxisVector("scroll", "scroll/x", "scroll/y");
    for (const char* button :
         {"leftButton", "rightButton", "middleButton", "forwardButton", "backButton"})
        AddButton(button);
}

Vector2 Mouse::ReadPair(int xIndex) const {
    return {Controls()[static_cast<size_t>(xIndex)].Value(),
            Controls()[static_cast<size_t>(xIndex) + 1].Value()};
}

void Mouse::InjectMotion(Vector2 position, Vector2 delta) {
    // Motion accumulates while position is replaced: deltas (3, 0) and (2, 1) in one frame give
    // (5, 1), with the last position given.
    Vector2 total = Delta() + delta;
    ControlAt(positionX_).Set(position.x);
    ControlAt(positionX_ + 1).Set(position.y);
    ControlAt(deltaX_).Set(total.x);
    ControlAt(deltaX_ + 1).Set(total.y);
}

void Mouse::InjectScroll(Vector2 notches) {
    Vector2 total = Scroll() + notches;
    ControlAt(scrollX_).Set(total.x);
    ControlAt(scrollX_ + 1).Set(total.y);
}

Vector2 Mouse::Position() const { return ReadPair(positionX_); }
Vector2 Mouse::Delta() const { return ReadPair(deltaX_); }
Vector2 Mouse::Scroll() const { return ReadPair(scrollX_); }

bool Mouse::IsPressed(std::string_view button) const {
    const InputControl* control = FindControl(button);
    return control && control->IsPressed();
}

bool Mouse::WasPressedThisFrame(std::string_view button) const {
    const InputControl* control = FindControl(button);
    return control && control->WasPressedThisFrame();
}

bool Mouse::WasReleasedThisFrame(std::string_view button) const {
    const InputControl* control = FindControl(button);
    return control && control->WasReleasedThisFrame();
}

// Clears x (offset 0) and y (offset 1) of motion and scroll. Position is left alone, since the
// pointer stays where it is between frames.
void Mouse::OnBeginFrame() {
    for (int i = 0; i < 2; ++i) {
        ControlAt(deltaX_ + i).Set(0);
        ControlAt(scrollX_ + i).Set(0);
    }
}

}  // namespace engine::input
