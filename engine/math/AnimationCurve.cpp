// SPDX-License-Identifier: MIT
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {
namespace {
// Evaluates keyed curves by finding the two keys around a time and blending them with a cubic. The
// constructor and AddKey keep keys_ sorted by this comparison with distinct times, and the binary
// searches in AddKey and EvaluateInside depend on that. Evaluate first wraps an outside time into
// the keyed span, then EvaluateInside picks the segment and Hermite computes the value.
bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Cubic Hermite segment between keys a and b at time t in [a.time, b.time].
float Hermite(const Keyframe& a, const Keyframe& b, float t) {
    // The step ends just before b: at b.time itself EvaluateInside has already moved on to the
    // next segment or the last key.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float span = b.time - a.time;
    if (span <= 0.0f) return a.value;
    float s = (t - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    // Basis weights for the two values and two tangents. At s = 0.5 they are 0.5, 0.125, 0.5 and
    // -0.125. Tangents are slopes per time unit, so they are multiplied by span to match s, which
    // runs from 0 to 1.
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

// Maps a time outside [start, start + span] back inside by `mode`.
float WrapTime(float time, float start, float span, WrapMode mode) {
    switch (mode) {
        case WrapMode::Loop:
            // With keys from 2 to 5, time 6 is 4 past the start and wraps to 3; PingPong turns
            // back at 5 and gives 4.
            return start + Mathf::Repeat(time - start, span);
        case WrapMode::PingPong:
            return start + Mathf::PingPong(time - start, span);
        case WrapMode::Clamp:
            break;
    }
    return Mathf::Clamp(time, start, start + span);
}
}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Has to come before the sort, since a NaN time would break the ordering the sort requires.
    std::erase_if(keys_, [](const Keyframe& k) { return !std::isfinite(k.time); });
    // Stable, so among keys with equal times the first one given stays in front and is the one
    // unique keeps.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
    auto sameTime = [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; };
    keys_.erase(std::unique(keys_.begin(), keys_.end(), sameTime), keys_.end());
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve{{t0, v0, 0, 0}};
    // With both tangents equal to this slope the cubic reduces to a straight line. Swapped ends
    // work too: (4, 8) to (0, 0) still has slope 2, and the constructor sorts the keys.
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve{{t0, v0, 0, 0}};
    return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

int AnimationCurve::AddKey(Keyframe key) {
    if (!std::isfinite(key.time)) return -1;
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    // lower_bound gives the first key not earlier than the new one, so a key with the same time
    // can only be here.
    if (at != keys_.end() && at->time == key.time) return -1;
    auto index = at - keys_.begin();  // before insert: it may reallocate
    keys_.insert(at, key);
    return static_cast<int>(index);
}

bool AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) return false;
    keys_.erase(keys_.begin() + index);
    return true;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1 || !std::isfinite(time)) return keys_.front().value;
    float start = keys_.front().time;
    float end = keys_.back().time;
    // A time exactly at the end isn't wrapped, so a looping curve gives the last key's value there
    // and restarts just after it.
    if (time < start)
        time = WrapTime(time, start, end - start, preWrapMode);
    else if (time > end)
        time = WrapTime(time, start, end - start, postWrapMode);
    return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
    // First key strictly later than `time`; the segment ends there.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0, 0, 0}, EarlierKey);
    if (next == keys_.begin()) return keys_.front().value;
    if (next == keys_.end()) return keys_.back().value;
    return Hermite(*(next - 1), *next, time);
}

}  // namespace engine
