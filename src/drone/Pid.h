// SPDX-License-Identifier: MIT
#pragma once
// The PID controllers of the flight cascade: `Pid` for one axis, `Pid2D` for
// two axes with shared gains. Plain records kept in the flight controller's
// fields; their gains, integral limit and angle flag are scene values.
//
// The error is input minus target (a positive output means "too high"), so
// a loop that must push the other way takes negative gains. Gains are entered
// at 100 times their effect (`kp` 100 returns the error itself) and `kdd` at
// 1000 times, so scene tables stay in readable whole numbers.
//
// `dt` is the step in seconds and must be positive (the fixed physics step).
// In the angle form input and target are degrees in any range; the error is
// the shorter turn between them, in [-180, 180]. Main thread only.

#include "engine/math/Vector.h"

namespace Tolvik::VavodIdudazore {

struct Pid {
    bool angle = false;
    float targetX = 0;
    float error = 0;
    float _error = 0;  // error of the previous step
    float ddx = 0;     // second derivative of the error, last step
    float dx = 0;      // derivative of the error, last step
    float maxI = 0;    // the integral stays within [-maxI, maxI]; 0 keeps it at 0
    float ix = 0;      // integral of the error
    float kp = 0, ki = 0, kd = 0;
    float kdd = 0;
    float pdx = 0;  // derivative of the previous step (kept by Reset)

    float Update(float inputX, float dt);
    // Clears the integral, errors and derivatives; `pdx` stays, so the first
    // second derivative after a reset still sees the old rate.
    void Reset();

    static float Inferiorize(float d);
    static float NormalizeAngle(float d);
};

struct Pid2D {
    engine::Vector2 error, _error, ddx, dx, ix, pdx;
    bool angle = false;
    engine::Vector2 targetX;
    float maxI = 0;
    float kp = 1, ki = 0.5f, kd = 1.2f;
    float kdd = 0;

    // `clearSpeed` replaces this step's derivative by 0 on both axes: a loop
    // that just took over passes it so the error's jump does not kick.
    engine::Vector2 Update(engine::Vector2 inputX, float dt, bool clearSpeed = false);
    // Clears everything, the previous derivative included.
    void Reset();
};

}  // namespace Tolvik::VavodIdudazore
