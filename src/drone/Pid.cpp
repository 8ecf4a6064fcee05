// SPDX-License-Identifier: MIT
#include "src/drone/Pid.h"

#include <algorithm>

#include "src/drone/Utility.h"

namespace Tolvik::VavodIdudazore {

namespace {

// References into a controller's own fields, so StepAxis updates them in place and Pid2D can lend
// it one component at a time.
struct AxisState {
    float& error;
    float& _error;
    float& ddx;
    float& dx;
    float& ix;
    float& pdx;
};

// One axis of either controller; returns the output before the gains' scale
// is shared, so both forms multiply in the same order.
float StepAxis(AxisState s, bool angle, float input, float target, float dt, bool clearSpeed, float maxI,
               float kp, float ki, float kd, float kdd) {
    float e;
    float d;
    if (angle) {
        e = Utility::Inferiorize(Utility::NormalizeAngle(input) - Utility::NormalizeAngle(target));
        // The change of error is wrapped too: going from 179 to -179 is a step of 2 degrees, not
        // -358.
        d = Utility::Inferiorize(e - s._error) / dt;
    } else {
        e = input - target;
        d = (e - s._error) / dt;
    }
    // Done before dd is taken and pdx stored, so the next step's second derivative starts from 0
    // as well.
    if (clearSpeed) d = 0;
    const float dd = (d - s.pdx) / dt;
    // The limit applies before the gain: with ki 1 and maxI 1 the integral adds at most 0.01 to
    // the output.
    s.ix = std::clamp(s.ix + e * dt, -maxI, maxI);
    s.pdx = d;
    s.ddx = dd;
    s.dx = d;
    s.error = e;
    // Must follow the derivative above, which still needs the previous step's error.
    s._error = e;
    // With kp 400 alone, an error of -0.5 gives -2.
    return kdd / 1000 * dd + kp / 100 * e + ki / 100 * s.ix + kd / 100 * d;
}

}  // namespace

float Pid::Update(float inputX, float dt) {
    // A negative maxI counts as 0, because std::clamp needs its lower bound not above the upper
    // one.
    return StepAxis({error, _error, ddx, dx, ix, pdx}, angle, inputX, targetX, dt, false, std::max(maxI, 0.0f), kp,
                    ki, kd, kdd);
}

void Pid::Reset() {
    ix = 0;
    error = 0;
    _error = 0;
    ddx = 0;
    dx = 0;
}

float Pid::Inferiorize(float d) { return Utility::Inferiorize(d); }
float Pid::NormalizeAngle(float d) { return Utility::NormalizeAngle(d); }

engine::Vector2 Pid2D::Update(engine::Vector2 inputX, float dt, bool clearSpeed) {
    // The limit holds for each component of the integral, not for the vector's length.
    const float limit = std::max(maxI, 0.0f);
    const float x = StepAxis({error.x, _error.x, ddx.x, dx.x, ix.x, pdx.x}, angle, inputX.x, targetX.x, dt,
                             clearSpeed, limit, kp, ki, kd, kdd);
    const float y = StepAxis({error.y, _error.y, ddx.y, dx.y, ix.y, pdx.y}, angle, inputX.y, targetX.y, dt,
                             clearSpeed, limit, kp, ki, kd, kdd);
    return {x, y};
}

// With the old error at 0, the next Update takes the whole error as one step's change: 1 at 0.02 s
// gives a derivative of 50, unless clearSpeed is passed.
void Pid2D::Reset() {
    error = _error = ddx = dx = ix = pdx = {};
}

}  // namespace Tolvik::VavodIdudazore
