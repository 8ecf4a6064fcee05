// SPDX-License-Identifier: MIT
#include "engine/tween/Easing.h"

#include <cmath>

namespace engine {
namespace {
// Turns linear progress into eased progress with pure functions that share no state. Ease limits
// its input once and then picks a curve, and the helpers rely on that limit: outside [0, 1] the
// square roots of the Circ curves would get negative arguments. The Out curves mirror their In
// curves as 1 - In(1 - t), and the InOut curves join two half-size pieces at t = 0.5, where both
// pieces must give 0.5.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;                   // overshoot of the Back curves (about 10%)
constexpr float kBackInOut = kBack * 1.525f;        // the same overshoot for each half
// The curves multiply t by 10 before this factor, so one sine cycle spans 2 pi / (10 * 2 pi / 3) =
// 0.3 of t.
constexpr float kElastic = 2.0f * kPi / 3.0f;       // period 0.3
// Here t is multiplied by 20, so a cycle spans 0.225 of t, which is 0.45 of the half it plays in.
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;  // period 0.45

float Pow(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// Power curves t^n, shared by Quad (2) to Quint (5).
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
float InOutPow(float t, int n) {
    // The factor 2^(n-1) makes the halves meet: for n = 3 at t = 0.5 the first tends to 4 * 0.125
    // = 0.5 and the second gives 1 - 1/2 = 0.5.
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

// The power alone would give 2^-10, about 0.001, at t = 0, so the end point is pinned to an exact
// 0.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f); }
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
float InOutExpo(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                    : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
}

float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float OutCirc(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
float InOutCirc(float t) {
    float u = 2.0f * t;
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - u * u)) / 2.0f
                    : (std::sqrt(1.0f - (u - 2.0f) * (u - 2.0f)) + 1.0f) / 2.0f;
}

// The subtracted square wins early on and pulls the curve below 0: t = 0.5 gives about 0.338 -
// 0.425 = -0.088.
float InBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
float OutBack(float t) {
    float u = t - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    float u = 2.0f * t;
    if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
    // Shifts u to run from -1 to 0 over the second half. At u = -1 the result is (-1 + 2) / 2 =
    // 0.5, where the first half ends.
    u -= 2.0f;
    return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
}

float InElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // The offset 10.75 puts the sine at -pi/2 when t = 1, so the negated product reaches 1 there
    // without a jump.
    return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
}
float OutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // At t = 0.5 the angle is -1.125 * 2 pi / 4.5 = -pi/2, so s = -1 and both branches below give
    // 0.5.
    float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
    return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) / 2.0f
                    : (std::exp2(-20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
}

// Four parabolas of equal steepness, each shifted to its own low point. Since n = d * d, the first
// reaches 1 at t = 1/d; the next dips to 0.75 at 1.5/d and is back at 0.25 + 0.75 = 1 at 2/d.
// Changing n, d or one offset alone breaks these joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                    : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}
}  // namespace

float Ease(EaseType type, float t) {
    t = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;  // also maps NaN to 0
    switch (type) {
        case EaseType::Linear:
            return t;
        case EaseType::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case EaseType::OutSine:
            return std::sin(t * kPi / 2.0f);
        case EaseType::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case EaseType::InQuad:
            return InPow(t, 2);
        case EaseType::OutQuad:
            return OutPow(t, 2);
        case EaseType::InOutQuad:
            return InOutPow(t, 2);
        case EaseType::InCubic:
            return InPow(t, 3);
        case EaseType::OutCubic:
            return OutPow(t, 3);
        case EaseType::InOutCubic:
            return InOutPow(t, 3);
        case EaseType::InQuart:
            return InPow(t, 4);
        case EaseType::OutQuart:
            return OutPow(t, 4);
        case EaseType::InOutQuart:
            return InOutPow(t, 4);
        case EaseType::InQuint:
            return InPow(t, 5);
        case EaseType::OutQuint:
            return OutPow(t, 5);
        case EaseType::InOutQuint:
            return InOutPow(t, 5);
        case EaseType::InExpo:
            return InExpo(t);
        case EaseType::OutExpo:
            return OutExpo(t);
        case EaseType::InOutExpo:
            return InOutExpo(t);
        case EaseType::InCirc:
            return InCirc(t);
        case EaseType::OutCirc:
            return OutCirc(t);
        case EaseType::InOutCirc:
            return InOutCirc(t);
        case EaseType::InBack:
            return InBack(t);
        case EaseType::OutBack:
            return OutBack(t);
        case EaseType::InOutBack:
            return InOutBack(t);
        case EaseType::InElastic:
            return InElastic(t);
        case EaseType::OutElastic:
            return OutElastic(t);
        case EaseType::InOutElastic:
            return InOutElastic(t);
        case EaseType::InBounce:
            return InBounce(t);
        case EaseType::OutBounce:
            return OutBounce(t);
        case EaseType::InOutBounce:
            return InOutBounce(t);
    }
    // Reached only when type holds a value that is no enumerator, since each enumerator returns
    // above.
    return t;
}

}  // namespace engine
