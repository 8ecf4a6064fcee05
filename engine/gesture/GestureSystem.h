// SPDX-License-Identifier: MIT
#pragma once
// Tracks fingers for gestures: every touch of the input system's touchscreen
// and, on desktops, the mouse's left button as one more finger (index
// Finger::kMouseIndex), plus the mouse wheel. Once per frame, at the Input
// stage and after the input system has taken the frame's events, it updates
// the fingers and then raises onGesture with the fingers that gestures use
// (GetFingers() with its defaults) when there is at least one such finger or
// the wheel turned, so a handler may be called with no finger and a wheel
// turn (the wheel as a pinch: PinchScaleWithWheel). Handlers run before any
// component's Update of that frame.
//
// One per runtime (Of creates it on first use). Main thread only. Finger
// values are copies, valid as long as the caller keeps them.

#include <cstddef>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/gesture/Finger.h"
#include "engine/math/Vector.h"

namespace engine::gesture {

class GestureSystem : public RuntimeSystem {
  public:
    // Screen density at which one pixel is one scaled unit.
    static constexpr float kReferenceDpi = 96;

    // The runtime's gesture system, created on first use (after the runtime's
    // input system, so that it reads each frame's devices once they are up to
    // date).
    static GestureSystem& Of(Runtime& runtime);
    // The gesture system of Runtime::Current(), or null when it has none.
    static GestureSystem* Current();

    // Whether the mouse's left button counts as a finger. It does only while
    // no touch is down, so that a platform that also reports touches as mouse
    // events does not give one finger twice.
    bool useMouse = true;

    // Every finger of this frame, fingers lifted this frame included, in the
    // order they went down (the mouse finger where it went down).
    const std::vector<Finger>& fingers() const { return fingers_; }
    // The fingers of this frame without those that began over an interface
    // element (when ignoreStartedOverGui) and without those lifted this frame
    // (when ignoreUp). With requiredCount > 0 the result is empty unless it
    // holds exactly that many fingers.
    std::vector<Finger> GetFingers(bool ignoreStartedOverGui = true, bool ignoreUp = true,
                                   std::size_t requiredCount = 0) const;
    // Vertical wheel notches of this frame (positive away from the user); 0
    // without a mouse, and 0 while the pointer is over an interface element
    // that blocks it (the wheel then scrolls that element, not the view).
    float wheelNotches() const { return wheelNotches_; }

    // Raised once per frame as described above, with GetFingers().
    Event<const std::vector<Finger>&> onGesture;

    void OnStage(FrameStage stage, Runtime& runtime) override;

  private:
    struct Tracked {
        Finger finger;
        double downTime = 0;  // real-clock seconds
    };
    void Track(Runtime& runtime);
    void TrackTouches(Runtime& runtime, double now, bool& anyTouchDown);
    void TrackMouse(Runtime& runtime, double now, bool anyTouchDown);
    Tracked* Find(int index);
    Tracked& Begin(Runtime& runtime, int index, Vector2 start, double now);

    std::vector<Tracked> tracked_;
    std::vector<Finger> fingers_;
    float wheelNotches_ = 0;
};

}  // namespace engine::gesture
