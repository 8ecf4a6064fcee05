// SPDX-License-Identifier: MIT
#include "engine/input/Touchscreen.h"

#include <algorithm>

namespace engine::input {

// Turns finger events into control values. The constructor registers one control set for the
// primary touch, one per slot and one without a prefix, keeping the returned indices. InjectTouch
// then updates the touch list and writes the touch through WriteTouch to its slot and, for the
// primary, to the other two sets. OnBeginFrame drops lifted touches and clears motion, so it has
// to run before a frame's events or their deltas would be lost.
Touchscreen::Touchscreen() : InputDevice("Touchscreen", {"Pointer"}) {
    primary_ = AddTouchControls("primaryTouch/");
    for (int i = 0; i < kMaxTouches; ++i)
        slots_.push_back(AddTouchControls("touch" + std::to_string(i) + "/"));
    shortcut_ = AddTouchControls("");
}

Touchscreen::SlotControls Touchscreen::AddTouchControls(const std::string& prefix) {
    SlotControls controls{};
    // Just the x index is kept. Write reaches y as x + 1, so the y axis must be added directly
    // after x, here and for delta.
    controls.positionX = AddAxis(prefix + "position/x");
    AddAxis(prefix + "position/y");
    controls.deltaX = AddAxis(prefix + "delta/x");
    AddAxis(prefix + "delta/y");
    AddAxisVector(prefix + "position", prefix + "position/x", prefix + "position/y");
    AddAxisVector(prefix + "delta", prefix + "delta/x", prefix + "delta/y");
    controls.press = AddButton(prefix + "press");
    // The unprefixed set has no tap control; -1 makes Write skip it.
    controls.tap = prefix.empty() ? -1 : AddButton(prefix + "tap");
    return controls;
}

Touch* Touchscreen::Find(int id) {
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
    return it == touches_.end() ? nullptr : &*it;
}

void Touchscreen::Write(const SlotControls& controls, const Touch& touch, bool tapped) {
    ControlAt(controls.positionX).Set(touch.position.x);
    ControlAt(controls.positionX + 1).Set(touch.position.y);
    ControlAt(controls.deltaX).Set(touch.delta.x);
    ControlAt(controls.deltaX + 1).Set(touch.delta.y);
    ControlAt(controls.press).Set(touch.IsDown() ? 1.0f : 0.0f);
    if (tapped && controls.tap >= 0) {
        // A pulse: down and up within this frame, so actions see a press and
        // a release but the control never reads as held.
        ControlAt(controls.tap).Set(1);
        ControlAt(controls.tap).Set(0);
    }
}

// Expects touch.slot to be a valid index into slots_, which InjectTouch ensures when it picks the
// slot.
void Touchscreen::WriteTouch(const Touch& touch, bool tapped) {
    Write(slots_[static_cast<size_t>(touch.slot)], touch, tapped);
    if (primaryId_ == touch.id) {
        Write(primary_, touch, tapped);
        Write(shortcut_, touch, false);
    }
}

bool Touchscreen::InjectTouch(int id, TouchPhase phase, Vector2 position) {
    Touch* touch = Find(id);
    if (phase == TouchPhase::Began) {
        if (touch) return false;
        std::vector<bool> used(kMaxTouches, false);
        // Touches lifted this frame are still listed, so their slots stay taken until OnBeginFrame
        // removes them. With slots 0 and 2 in use, the new finger gets 1.
        for (const Touch& t : touches_) used[static_cast<size_t>(t.slot)] = true;
        auto freeSlot = std::find(used.begin(), used.end(), false);
        if (freeSlot == used.end()) return false;
        // Must be computed before the new touch is added, which would itself count as down. A
        // finger lifted this frame doesn't count, so a new one can become primary at once.
        bool anyDown = std::any_of(touches_.begin(), touches_.end(),
                                   [](const Touch& t) { return t.IsDown(); });
        Touch added{id,
                    static_cast<int>(freeSlot - used.begin()),
                    TouchPhase::Began,
                    position,
                    {},
                    position,
                    FrameTime()};
        touches_.push_back(added);
        if (!anyDown) primaryId_ = id;
        WriteTouch(added, false);
        return true;
    }
    if (!touch || !touch->IsDown()) return false;
    // Adds up over several events in a frame: x going 10, 13, 18 gives a delta of 8. It needs the
    // old position, so it comes before the assignment below.
    touch->delta += position - touch->position;
    touch->position = position;
    bool tapped = false;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        touch->phase = phase;
        // Compares just the start and end points, so a finger that wandered off and came back in
        // time still taps. Canceled touches don't.
        tapped = phase == TouchPhase::Ended && FrameTime() - touch->startTime <= kTapTimeSeconds &&
                 Vector2::Distance(position, touch->startPosition) <= kTapRadiusPixels;
    } else if (touch->phase != TouchPhase::Began) {
        // A touch that began this frame keeps Began even if it moves. A Stationary event after
        // movement in the same frame still reads as Moved, because delta isn't zero.
        touch->phase = phase == TouchPhase::Stationary && touch->delta == Vector2{}
                           ? TouchPhase::Stationary
                           : TouchPhase::Moved;
    }
    WriteTouch(*touch, tapped);
    return true;
}

std::optional<Touch> Touchscreen::PrimaryTouch() const {
    if (!primaryId_) return std::nullopt;
    for (const Touch& t : touches_)
        if (t.id == *primaryId_) return t;
    return std::nullopt;
}

void Touchscreen::OnBeginFrame() {
    std::erase_if(touches_, [this](const Touch& t) {
        if (t.IsDown()) return false;
        // Fingers still down are not promoted; the next primary is chosen in InjectTouch.
        if (primaryId_ == t.id) primaryId_.reset();
        return true;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {};
        WriteTouch(t, false);
    }
    // A lifted primary leaves its last position readable but no motion.
    for (const SlotControls* controls : {&primary_, &shortcut_}) {
        ControlAt(controls->deltaX).Set(0);
        ControlAt(controls->deltaX + 1).Set(0);
    }
}

}  // namespace engine::input
