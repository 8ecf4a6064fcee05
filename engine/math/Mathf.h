// SPDX-License-Identifier: MIT
#pragma once
// Scalar helpers for floats: clamping, interpolation, wrapping and angles in
// degrees. Everything here is a pure function of its arguments and safe from
// any thread.

#include <cmath>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
// Multiply degrees by Deg2Rad to get radians, radians by Rad2Deg to get degrees.
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;

// `value` limited to [min, max]. With min > max the result is min.
constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// a + (b - a) * t with t limited to [0, 1].
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// a + (b - a) * t for any t (extrapolates outside [0, 1]).
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// Where `value` lies between a and b as a fraction in [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// `current` moved toward `target` by at most `maxDelta` (a negative maxDelta
// moves away). Reaches the target exactly instead of overshooting it.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// `t` wrapped into [0, length) (so Repeat(-1, 3) is 2). Meant for length > 0;
// a length of 0 gives 0.
inline float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on `length` for tiny negative t.
    return r >= length ? 0.0f : (r < 0.0f ? 0.0f : r);
}

// `t` bounced back and forth over [0, length]: rises from 0 to length, falls
// back to 0, and so on.
inline float PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float r = Repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

// The signed shortest turn in degrees from `current` to `target`, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

// Interpolates angles in degrees along the shorter turn; t limited to [0, 1].
// The result is not wrapped (LerpAngle(350, 10, 1) is 370).
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// MoveTowards for angles in degrees, along the shorter turn; reaches the
// target angle (as given, not wrapped) once within maxDelta of it.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Whether two floats are equal within a tolerance relative to their size
// (and never tighter than a few float epsilons near zero).
inline bool Approximately(float a, float b) {
    float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * scale, 1.1920929e-7f * 8.0f);
}

// 1 for values >= 0 (zero included), -1 for negative values.
constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

}  // namespace engine::Mathf
