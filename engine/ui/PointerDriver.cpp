// SPDX-License-Identifier: MIT
#include "engine/ui/PointerDriver.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Simulates a user by changing the virtual input and then stepping the runtime, so each change is
// seen in a frame of its own. Clicks and drags are built from the single moves, presses and
// releases. The runtime and event system are held by reference and must outlive the driver.
PointerDriver::PointerDriver(Runtime& rt, double frameSeconds)
    : rt_(rt), es_(EventSystem::Of(rt)), dt_(frameSeconds) {
    es_.SetInputSource(nullptr);
}

Vector2 PointerDriver::CenterOf(const Object& o) {
    auto* rt = GetRectTransform(const_cast<Object*>(&o));
    if (!rt) return {};
    // Corners 0 and 2 are opposite, so their midpoint is the centre even when the rectangle is
    // rotated.
    auto c = rt->GetWorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

void PointerDriver::Step() { rt_.Step(dt_); }

void PointerDriver::MoveTo(Vector2 screen) {
    input().SetPosition(screen);
    Step();
}

void PointerDriver::Press(PointerButton b) {
    input().SetButton(b, true);
    Step();
}

void PointerDriver::Release(PointerButton b) {
    input().SetButton(b, false);
    Step();
}

void PointerDriver::ClickAt(Vector2 screen, PointerButton b) {
    MoveTo(screen);
    Press(b);
    Release(b);
}

void PointerDriver::Click(const Object& o, PointerButton b) { ClickAt(CenterOf(o), b); }

void PointerDriver::Drag(Vector2 from, Vector2 to, int steps, PointerButton b) {
    // At least one step, which also avoids dividing by zero below.
    steps = std::max(1, steps);
    MoveTo(from);
    Press(b);
    // Starts at 1 because the pointer is already at `from`; five steps from x 0 to 100 visit 20,
    // 40, 60, 80 and 100.
    for (int i = 1; i <= steps; ++i)
        MoveTo(Vector2::LerpUnclamped(from, to, static_cast<float>(i) / steps));
    Release(b);
}

void PointerDriver::Scroll(Vector2 delta) {
    input().AddScroll(delta);
    Step();
}

void PointerDriver::Type(std::string utf8) {
    input().TypeText(std::move(utf8));
    Step();
}

void PointerDriver::PressKey(EditKey key) {
    input().PressKey(key);
    Step();
}

}  // namespace engine::ui
