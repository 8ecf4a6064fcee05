// SPDX-License-Identifier: MIT
#include "engine/math/SmoothDamp.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {
// Moves a float, an angle or a vector one time step toward a target along a critically damped
// curve. The scalar and vector forms run the same steps: raise the smoothing time to a minimum,
// cap the remaining distance, advance position and velocity with a shared decay factor, then stop
// on the target if the step went past it. The angle form only re-expresses its target and hands
// over to the scalar form. The one thing kept between steps is the caller's velocity, updated in
// place.
constexpr float kMinSmoothTime = 0.0001f;

// exp(-omega * dt) by a rational approximation that stays accurate for the
// step sizes of a frame and is cheaper than std::exp.
float Decay(float omegaDt) {
    // For an input of 1 this gives 1 / 2.715 = 0.3683, where exp(-1) is 0.3679.
    return 1.0f /
           (1.0f + omegaDt + 0.48f * omegaDt * omegaDt + 0.235f * omegaDt * omegaDt * omegaDt);
}

// The vector forms share one body over 2 or 3 components.
template <class V>
V SmoothDampVector(V current, V target, V& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    // Written as a negation so that a NaN step also returns here; past this line deltaTime can be
    // divided by.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = Decay(omega * deltaTime);
    V change = current - target;
    V originalTarget = target;

    float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
    float sqrLength = change.SqrMagnitude();
    // The comparison is strict, so the square root is above 0 when it divides. With no speed limit
    // maxChange is infinite and the change stays whole.
    if (sqrLength > maxChange * maxChange) change = change * (maxChange / std::sqrt(sqrLength));
    target = current - change;

    V temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    V output = target + (change + temp) * decay;

    // Passed the target during this step: stop on it.
    if (V::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // As in the vector form, this catches NaN as well as zero and negative steps.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = Decay(omega * deltaTime);
    float change = current - target;
    float originalTarget = target;

    float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    // Aims at a nearer target that matches the capped change. From 0 toward 10 with maxSpeed 2 and
    // smoothTime 0.5, the change is cut from -10 to -1 and the target becomes 1.
    target = current - change;

    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Passed the target during this step: stop on it.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
    // Places the target within the shorter turn of current: from 10 toward 350 the difference is
    // -20, so the scalar form heads for -10.
    target = current + Mathf::DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine
