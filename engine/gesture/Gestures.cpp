// SPDX-License-Identifier: MIT
#include "engine/gesture/Gestures.h"

#include <cmath>

#include "engine/gesture/GestureSystem.h"
#include "engine/math/Mathf.h"

namespace engine::gesture {

namespace {

// `position` maps a finger to a vector, so the same average serves points and movements alike.
template <class Position>
Vector2 Average(std::span<const Finger> fingers, Position position) {
    if (fingers.empty()) return {};
    Vector2 sum;
    for (const Finger& f : fingers) sum += position(f);
    return sum / static_cast<float>(fingers.size());
}

// The mean distance to the centre, not between the fingers: fingers at x = 0 and x = 100 have
// their centre at 50 and a spread of 50.
template <class Position>
float Spread(std::span<const Finger> fingers, Position position) {
    if (fingers.size() < 2) return 0;
    const Vector2 center = Average(fingers, position);
    float sum = 0;
    for (const Finger& f : fingers) sum += Vector2::Distance(position(f), center);
    return sum / static_cast<float>(fingers.size());
}

Vector2 Now(const Finger& f) { return f.screenPosition; }
Vector2 Last(const Finger& f) { return f.lastScreenPosition; }

float WheelFactor(float sensitivity, float notches) {
    // At or below -1 the base of the power would be zero or negative, which gives no usable zoom
    // factor. With sensitivity 0.1, two notches give 1.1 * 1.1 = 1.21 and one notch back gives
    // about 0.91.
    if (sensitivity == 0 || sensitivity <= -1 || notches == 0) return 1;
    return std::pow(1 + sensitivity, notches);
}

float CurrentWheel() {
    const GestureSystem* system = GestureSystem::Current();
    return system ? system->wheelNotches() : 0;
}

}  // namespace

Vector2 ScreenCenter(std::span<const Finger> fingers) { return Average(fingers, Now); }
Vector2 LastScreenCenter(std::span<const Finger> fingers) { return Average(fingers, Last); }

Vector2 ScreenDelta(std::span<const Finger> fingers) {
    return Average(fingers, [](const Finger& f) { return f.ScreenDelta(); });
}

Vector2 ScaledDelta(std::span<const Finger> fingers) {
    return Average(fingers, [](const Finger& f) { return f.ScaledDelta(); });
}

float ScreenSpread(std::span<const Finger> fingers) { return Spread(fingers, Now); }
float LastScreenSpread(std::span<const Finger> fingers) { return Spread(fingers, Last); }

float PinchScale(std::span<const Finger> fingers, float wheelSensitivity, float wheelNotches) {
    float scale = 1;
    const float now = ScreenSpread(fingers), last = LastScreenSpread(fingers);
    // Both spreads must be positive: a zero `last` would divide by zero, and a zero `now` would
    // give a scale of 0 that PinchRatio then divides by. A spread going from 50 to 60 gives 1.2.
    if (now > 0 && last > 0) scale = now / last;
    return scale * WheelFactor(wheelSensitivity, wheelNotches);
}

float PinchScaleWithWheel(std::span<const Finger> fingers, float wheelSensitivity) {
    return PinchScale(fingers, wheelSensitivity, CurrentWheel());
}

float PinchRatio(std::span<const Finger> fingers, float wheelSensitivity, float wheelNotches) {
    return 1 / PinchScale(fingers, wheelSensitivity, wheelNotches);
}

float PinchRatioWithWheel(std::span<const Finger> fingers, float wheelSensitivity) {
    return PinchRatio(fingers, wheelSensitivity, CurrentWheel());
}

float TwistDegrees(std::span<const Finger> fingers) {
    if (fingers.size() < 2) return 0;
    // Each frame is measured about its own centre, so a pure drag, which moves the centre along
    // with the fingers, gives no twist.
    const Vector2 center = ScreenCenter(fingers), lastCenter = LastScreenCenter(fingers);
    float sum = 0;
    for (const Finger& f : fingers) {
        const Vector2 before = f.lastScreenPosition - lastCenter;
        const Vector2 after = f.screenPosition - center;
        // A vector this short has no reliable direction. The finger adds nothing to the sum but
        // still counts in the divisor below.
        if (before.SqrMagnitude() < 1e-12f || after.SqrMagnitude() < 1e-12f) continue;
        // Cross and dot product together give the signed angle: from (1, 0) to (0, 1) the cross is
        // 1 and the dot 0, so atan2 yields +90 degrees, counter-clockwise.
        const float cross = before.x * after.y - before.y * after.x;
        sum += std::atan2(cross, Vector2::Dot(before, after)) * Mathf::Rad2Deg;
    }
    // Divides by all fingers, skipped ones included: two fingers turned by 30 degrees and a third
    // at the centre give 20.
    return sum / static_cast<float>(fingers.size());
}

}  // namespace engine::gesture
