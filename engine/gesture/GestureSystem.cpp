// SPDX-License-Identifier: MIT
#include "engine/gesture/GestureSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/Screen.h"
#include "engine/input/InputRuntimeSystem.h"
#include "engine/ui/UiRaycaster.h"

namespace engine::gesture {

namespace {

// A screen that reports no density gets a factor of 1, so scaled units equal pixels there. At 192
// dpi the factor is 96 / 192 = 0.5, and 10 pixels of travel count as 5 scaled units.
float CurrentScale() { return Screen::dpi > 0 ? GestureSystem::kReferenceDpi / Screen::dpi : 1.0f; }

bool OverGui(Runtime& runtime, Vector2 screen) { return !ui::RaycastAll(runtime, screen).empty(); }

}  // namespace

GestureSystem& GestureSystem::Of(Runtime& runtime) {
    if (auto* system = runtime.GetSystem<GestureSystem>()) return *system;
    input::InputRuntime(runtime);  // runs before this system at every Input stage
    auto system = std::make_shared<GestureSystem>();
    runtime.AddSystem(system);
    return *system;
}

GestureSystem* GestureSystem::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->GetSystem<GestureSystem>() : nullptr;
}

std::vector<Finger> GestureSystem::GetFingers(bool ignoreStartedOverGui, bool ignoreUp,
                                              std::size_t requiredCount) const {
    std::vector<Finger> out;
    for (const Finger& f : fingers_) {
        if (ignoreStartedOverGui && f.startedOverGui) continue;
        if (ignoreUp && f.up) continue;
        out.push_back(f);
    }
    // An exact match, taken after both filters: with requiredCount 2, three remaining fingers give
    // an empty result, not the first two.
    if (requiredCount > 0 && out.size() != requiredCount) out.clear();
    return out;
}

void GestureSystem::OnStage(FrameStage stage, Runtime& runtime) {
    if (stage != FrameStage::Input) return;
    // Has to run first: GetFingers and the wheel test below read what Track publishes for this
    // frame.
    Track(runtime);
    std::vector<Finger> gesture = GetFingers();
    if (!gesture.empty() || wheelNotches_ != 0) onGesture.Invoke(gesture);
}

// Skips a lifted finger, so an id that the platform reuses within the same frame begins a new
// entry instead of reviving the old one. The pointer leads into tracked_ and is invalid once Begin
// appends to it.
GestureSystem::Tracked* GestureSystem::Find(int index) {
    for (Tracked& t : tracked_)
        if (t.finger.index == index && !t.finger.up) return &t;
    return nullptr;
}

GestureSystem::Tracked& GestureSystem::Begin(Runtime& runtime, int index, Vector2 start,
                                             double now) {
    Tracked t;
    t.finger.index = index;
    t.finger.startScreenPosition = t.finger.lastScreenPosition = t.finger.screenPosition = start;
    t.finger.down = true;
    // Tested once, at the point where the finger went down; sliding on or off an element later
    // does not change the flag.
    t.finger.startedOverGui = OverGui(runtime, start);
    t.downTime = now;
    tracked_.push_back(t);
    return tracked_.back();
}

void GestureSystem::Track(Runtime& runtime) {
    // Fingers lifted last frame are gone; the others start the frame unmoved.
    std::erase_if(tracked_, [](const Tracked& t) { return t.finger.up; });
    for (Tracked& t : tracked_) {
        t.finger.down = false;
        // Must happen before the trackers write the new positions, or every delta would be 0.
        t.finger.lastScreenPosition = t.finger.screenPosition;
    }
    const double now = runtime.time().unscaledTime;
    bool anyTouchDown = false;
    // Touches go first because they set anyTouchDown, which TrackMouse needs to decide whether the
    // mouse may be a finger.
    TrackTouches(runtime, now, anyTouchDown);
    TrackMouse(runtime, now, anyTouchDown);

    const float scale = CurrentScale();
    fingers_.clear();
    for (Tracked& t : tracked_) {
        t.finger.scale = scale;
        t.finger.age = now - t.downTime;
        fingers_.push_back(t.finger);
    }
    // The wheel over a window or a list scrolls that, not the view.
    const input::Mouse* mouse = input::Input(runtime).GetMouse();
    wheelNotches_ = mouse ? mouse->Scroll().y : 0;
    // A non-zero wheel value implies that mouse is not null, so the pointer is read only after
    // that test. It also spares the raycast in frames without a wheel turn.
    if (wheelNotches_ != 0 && OverGui(runtime, mouse->Position())) wheelNotches_ = 0;
}

void GestureSystem::TrackTouches(Runtime& runtime, double now, bool& anyTouchDown) {
    const input::Touchscreen* screen = input::Input(runtime).GetTouchscreen();
    // Stays empty when there is no touchscreen, so the last loop then lifts every touch still
    // tracked.
    std::vector<int> seen;
    if (screen) {
        for (const input::Touch& touch : screen->Touches()) {
            Tracked* t = Find(touch.id);
            // Begins at the touch's start, and the next line moves it to where it is now: a touch
            // that went from x = 100 to x = 104 before its first frame already has a delta of 4.
            if (!t) t = &Begin(runtime, touch.id, touch.startPosition, now);
            t->finger.screenPosition = touch.position;
            t->finger.up = !touch.IsDown();
            anyTouchDown = anyTouchDown || touch.IsDown();
            seen.push_back(touch.id);
        }
    }
    // A touch that vanished without an end (the device went away) lifts now.
    for (Tracked& t : tracked_)
        if (!t.finger.isMouse() &&
            std::find(seen.begin(), seen.end(), t.finger.index) == seen.end())
            t.finger.up = true;
}

void GestureSystem::TrackMouse(Runtime& runtime, double now, bool anyTouchDown) {
    const input::Mouse* mouse = input::Input(runtime).GetMouse();
    // This is a state, not a press event. A touch landing or useMouse being cleared lifts the
    // mouse finger while the button is still down; once the touch is gone, a button still held
    // begins a new finger at the pointer.
    const bool held = useMouse && mouse && !anyTouchDown && mouse->IsPressed("leftButton");
    Tracked* t = Find(Finger::kMouseIndex);
    if (held && !t) t = &Begin(runtime, Finger::kMouseIndex, mouse->Position(), now);
    if (!t) return;
    if (mouse) t->finger.screenPosition = mouse->Position();
    if (!held) t->finger.up = true;
}

}  // namespace engine::gesture
