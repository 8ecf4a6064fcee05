// SPDX-License-Identifier: MIT
#pragma once
// A keyframed float curve: keys of (time, value, inTangent, outTangent) joined
// by cubic Hermite segments, so a curve authored in scene data (volume
// shaping, light flicker, blinking, height compensation) reads the same
// everywhere it is evaluated. Tangents are slopes in value units per time
// unit. A value type; cheap to copy for the handful of keys curves have.

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
    constexpr bool operator==(const Keyframe&) const = default;
};

// How a curve is read before its first key and after its last one.
enum class WrapMode {
    Clamp,     // hold the first or last key's value
    Loop,      // repeat the keyed span
    PingPong,  // repeat the keyed span, every other pass backwards
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time. Of keys with the same time
    // only the first is kept; keys with a non-finite time are dropped.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1); a single key when t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S-shaped ease from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // The curve's value at `time`. An empty curve gives 0, a single key its
    // value everywhere. Between keys: Hermite interpolation; a key with an
    // infinite tangent on either side of a segment holds the left key's value
    // over the whole segment (a step). Outside the keyed span: preWrapMode and
    // postWrapMode. A non-finite time gives the first key's value.
    float Evaluate(float time) const;

    // Inserts `key` in time order; returns its index, or -1 when a key with
    // that exact time exists already or the time is not finite (the curve is
    // then unchanged).
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    // Removes the key at `index`; false for an index out of range.
    bool RemoveKey(int index);

    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

  private:
    float EvaluateInside(float time) const;  // time within [first, last]

    std::vector<Keyframe> keys_;  // sorted by time, times distinct
};

}  // namespace engine
