// SPDX-License-Identifier: MIT
#pragma once
// One finger as the gesture system sees it in one frame: a touch of the
// touchscreen, or the mouse's left button standing in for a finger on
// desktops. A plain value copied out of the system each frame; it holds no
// reference to a device.

#include "engine/math/Vector.h"

namespace engine::gesture {

struct Finger {
    // The index of the finger that the mouse's left button stands for.
    static constexpr int kMouseIndex = -1;

    // The platform's touch id while the finger is down (kMouseIndex for the
    // mouse). Ids are reused by the platform after a finger lifts.
    int index = 0;
    // Screen pixels, origin bottom left, y up: where the finger went down,
    // where it was at the previous frame, where it is now. In the frame it
    // went down the last position is where it went down.
    Vector2 startScreenPosition;
    Vector2 lastScreenPosition;
    Vector2 screenPosition;
    // Scaled units per screen pixel at this frame (GestureSystem::kReferenceDpi
    // over the screen's dots per inch), so that one scaled unit is about the
    // same finger travel on a small phone and a large tablet.
    float scale = 1;
    // Seconds on the real clock since the finger went down (0 in that frame).
    double age = 0;
    bool down = false;  // went down this frame
    bool up = false;    // lifted (or lost) this frame; listed for this frame only
    // The finger went down on an interface element that blocks the pointer
    // (a button, a panel); it keeps this flag until it lifts.
    bool startedOverGui = false;

    bool isMouse() const { return index == kMouseIndex; }
    // Pixels moved since the previous frame.
    Vector2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
    // ScreenDelta in scaled units.
    Vector2 ScaledDelta() const { return ScreenDelta() * scale; }
};

}  // namespace engine::gesture
