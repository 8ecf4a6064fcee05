// SPDX-License-Identifier: MIT
#pragma once
// A touchscreen with up to kMaxTouches fingers. Controls per slot N in
// 0..kMaxTouches-1: "touchN/position", "touchN/delta" (vectors with "/x",
// "/y"), "touchN/press" (held while the finger is down) and "touchN/tap"
// (a pulse in the frame a short, still touch ends). The same set under
// "primaryTouch/..." follows the primary touch (the finger that went down
// while no other was down, until it lifts), and "position", "delta",
// "press" are short for the primary touch's.

#include <optional>
#include <vector>

#include "engine/input/InputDevice.h"
#include "engine/input/Touch.h"

namespace engine::input {

class Touchscreen : public InputDevice {
  public:
    static constexpr int kMaxTouches = 10;
    // A touch counts as a tap when it ends within this time (seconds) and
    // this distance (pixels) of where it began.
    static constexpr double kTapTimeSeconds = 0.2;
    static constexpr float kTapRadiusPixels = 10.0f;

    Touchscreen();

    // Feeds one finger event. Began for an id already down, or any other phase
    // for an unknown id, is ignored (false); so is a Began with every slot in
    // use.
    bool InjectTouch(int id, TouchPhase phase, Vector2 position);

    // Fingers of this frame, lifted ones included until the next frame.
    const std::vector<Touch>& Touches() const { return touches_; }
    // The primary touch while it is down or lifted this frame; none otherwise.
    std::optional<Touch> PrimaryTouch() const;

  private:
    struct SlotControls {
        int positionX, deltaX, press, tap;
    };
    void OnBeginFrame() override;
    SlotControls AddTouchControls(const std::string& prefix);
    void Write(const SlotControls& controls, const Touch& touch, bool tapped);
    void WriteTouch(const Touch& touch, bool tapped);
    Touch* Find(int id);

    std::vector<Touch> touches_;
    std::optional<int> primaryId_;
    std::vector<SlotControls> slots_;
    SlotControls primary_{};
    SlotControls shortcut_{};
};

}  // namespace engine::input
