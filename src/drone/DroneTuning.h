// SPDX-License-Identifier: MIT
#pragma once
// Every number the drone flies by, in one place: body, rotors, the gains and
// limits of the flight loops, battery, gusts, barometer and lights. The
// defaults (DroneTuning{}) are the tuned values and say why they are what
// they are; a scene may override any of them from a JSON file
// (assets/drone/DroneTuning.json), whose values are checked when it loads.
//
// Gains follow the loops' convention: the error is input minus target and
// gains are entered at 100 times their effect (see Pid.h).

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace Tolvik::VavodIdudazore {

class DroneController;
class DroneAdvancedController;

struct PidGains {
    float kp = 0, ki = 0, kd = 0, kdd = 0, maxI = 0;
    bool angle = false;
};

struct DroneTuning {
    // ---- body: a 1.4 kg quadcopter with 0.36 m between rotor centres. The
    // box is its only collision shape, so its inertia is the box's.
    float mass = 1.4f;
    engine::Vector3 bodySize{0.36f, 0.1f, 0.36f};  // metres
    float drag = 0.2f;         // air drag: about 22 m/s top speed at full tilt
    float angularDrag = 0.5f;  // some rotational damping; the rate loop does the rest
    float armOffset = 0.18f;   // rotor centre from the body centre along x and z, metres

    // ---- rotors: hover needs 4 x 0.6 x maxForce = m g, i.e. a collective
    // of 0.3 over a base of 0.3; the lowest flying power (0.3 + 0.05) gives
    // 0.58 g so the drone sinks and brakes a climb firmly, full power 1.67 g
    // to climb. (A base of 0.45 left only 0.83 g downward, and the height
    // loop could not be stiffened past a 1.9 m/s climb without pumping.)
    float rotorMaxForce = 5.72f;  // newtons at power 1
    float rotorFollowSpeed = 0.1f;

    // ---- cascade. The rotors lag their command by a 0.19 s time constant
    // (10 % per 0.02 s step), which bounds every loop: the tilt-rate loop
    // crosses over near 6 rad/s, the tilt loop near 2.5 rad/s, the velocity
    // loop near 1.5 rad/s and the position hold near 0.4 rad/s, each slower
    // than the one inside it. Found by sweeping the closed loop on the
    // integrator (hover worst deviation with gusts, return-flight arrival).
    float maxHorizontalAngle = 30;
    float verticalStopThrottle = 0.3f;  // see the rotors above
    float deadArea = -0.9f;  // full throttle down (keyboard "x") cuts the motors, for landing
    float minAltitudeInput = 0.05f;  // also the idle power: the rotors turn slowly when unlocked
    float maxAltitudeInput = 0.7f;
    float targetHeightAcc = 0.1f;  // the commanded climb rate eases in over about 0.2 s
    float assistantHoveringVelocityThreshold = 0.6f;  // a gust never lifts the hold
    float hoveringPositionAcceleration = 3;  // the held point stops within 0.2 s of letting go
    float horizontalSmoothTime = 0.6f;
    // Tilt error (degrees) to tilt rate (rad/s): 0.04 rad/s per degree.
    PidGains pidAngleToAngularVelocity{4, 0, 0, 0, 0, true};
    // Tilt-rate error to differential power: 0.025 per rad/s gives about
    // 6 rad/s crossover with this body's inertia and arm.
    PidGains pidAngularVelocityToAcceleration{2.5f, 0, 0, 0, 0};
    // Height error to climb rate: 4 m/s per metre. The target leads the
    // barometer by at most 1 m, so a full-stick climb is about 3.4 m/s;
    // 6 m/s per metre already pumps against the rotors' lag.
    PidGains pidHeight1{400, 0, 0, 0, 0};
    // Climb-rate error to collective. No integral: the hover collective
    // leaves a steady 0.13 m between target and height, which the target's
    // clamp absorbs; an integral wound up in climbs and overshot.
    PidGains pidHeight2{60, 0, 0, 0, 0};
    // Yaw (degrees) to torque (N m): a 4 rad/s, critically damped turn for
    // the body's 0.03 kg m^2 about up.
    PidGains pidRudder{0.84f, 0, 0.42f, 0, 0, true};
    // Speed error (m/s) to tilt command; a small integral takes out drag.
    PidGains pidGV{25, 1, 0, 0, 1};
    // Position hold: error (m) through 1, then 0.023 per metre with some
    // damping: a target speed of 0.4 m/s per metre off the held point.
    PidGains hoveringPid2D1{100, 0, 0, 0, 0};
    PidGains hoveringPid2D2{2.3f, 0, 0.5f, 0, 0};
    // P-GPS: the loop's error is 0 minus the offset, so the gain is negative
    // to steer toward the follow point (0.9 m/s per metre).
    PidGains pidGpsP{-5, 0, 0, 0, 0};
    // Return flight. Height error to throttle, negative for the same reason,
    // with damping on the climb rate; horizontal error to speed command
    // (halved within 4 m); heading error to rudder, which the cascade
    // multiplies by the step twice, hence the large gain.
    PidGains heightSetPid{-12, 0, -4, 0, 0};
    PidGains horizontalVelocityPid{5, 0, 1, 0, 0};
    PidGains directionSetPid{-2000, 0, 0, 0, 0, true};
    // The height controller's extra target over the pitch angle: none.
    float heightLimit = 120;
    // No-fly fence corners (x and z), metres; the scene sets them from its site.
    engine::Vector3 positionLimitMin{-1e6f, 0, -1e6f};
    engine::Vector3 positionLimitMax{1e6f, 0, 1e6f};

    // ---- sensor: the barometer reads 0 or -barometerAltitudePrecision m off.
    float barometerAltitudePrecision = 0.05f;

    // ---- gusts and wind, newtons per axis. Gusts of 0.1 N are light air:
    // the position hold keeps the drone within about 0.07 m; gusts of 0.5 N
    // push it 0.15 to 0.3 m off the held point.
    float gustMax = 0.1f;
    engine::Vector3 wind{};

    // ---- battery: 1 is full; at hover (4 x 0.6 power) it lasts about 20 minutes.
    float batteryFullPower = 1;
    float rotorBatteryConsumption = 1.0f / (2.4f * 1200);
    float minFlow = 1.0f / (2.4f * 1200) * 0.5f;
    int flowBuffer = 60;

    // ---- lights
    float lightEmission = 1.5f;

    // Applies the loops, limits and physics values to the controllers.
    void ApplyTo(DroneController& c) const;
    void ApplyTo(DroneAdvancedController& a) const;
};

// Reads overrides from a JSON object whose keys are the field names above
// (gains as objects {"kp":..,"ki":..,"kd":..,"kdd":..,"maxI":..}). A value
// that would divide by zero, loop forever or is not finite (mass <= 0,
// battery capacity <= 0, flow buffer < 1, rotor force < 0, follow speed
// outside (0, 1], ...) keeps its default and is named in `errors`; unknown
// keys are named too. Malformed JSON gives the defaults and one error.
DroneTuning LoadDroneTuning(const std::string& jsonText, std::vector<std::string>& errors);
// The scene's tuning: assets/drone/DroneTuning.json read with
// LoadDroneTuning on the first call (the scene calls it as it loads), each
// error logged once as "[DroneTuning] <error>"; later calls return the same
// values. A missing file gives the built-in values.
DroneTuning LoadDroneTuningAsset();
// The same checks on a tuning built in code; empty when every value is usable.
std::vector<std::string> ValidateDroneTuning(const DroneTuning& t);

}  // namespace Tolvik::VavodIdudazore
