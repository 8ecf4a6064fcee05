// SPDX-License-Identifier: MIT
#pragma once
// Critically damped smoothing: moves a value toward a target so that it
// arrives in roughly `smoothTime` seconds without overshooting, the way a
// spring with exactly critical damping would. The caller keeps the rate of
// change (`velocity`, units per second) between calls, one per smoothed value,
// and passes the frame's time step.
//
// Each call is one step: pass the previous result as `current` next time.
// `smoothTime` is in seconds (values below 0.0001 are raised to it);
// `maxSpeed` caps the speed in units per second (kNoSpeedLimit for none, a
// negative cap counts as 0);
// `deltaTime` is the step in seconds. A step of 0 (or less) returns `current`
// and leaves `velocity` untouched. If a step would pass the target, the result
// is the target and the velocity becomes 0.

#include <limits>

#include "engine/math/Vector.h"

namespace engine {

inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

// Angles in degrees, along the shorter turn: from 350 toward 10 the value
// rises through 360 (the result is not wrapped back into [0, 360), so it keeps
// moving continuously; the caller wraps it when it must).
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime);

// Vectors: the speed limit applies to the length of the change, not per axis.
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);

}  // namespace engine
