// SPDX-License-Identifier: MIT
#include "src/drone/DroneController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/SmoothDamp.h"
#include "engine/replication/NetworkIdentity.h"
#include "src/drone/DroneAdvancedController.h"
#include "src/drone/DroneFlight.h"
#include "src/drone/DroneSensor.h"
#include "src/drone/Rotor.h"
#include "src/app/GizmoHelper.h"
#include "src/drone/Utility.h"
#include "src/input/InputProxy.h"

namespace Tolvik::VavodIdudazore {

namespace {

const char* const kHomeRefreshed = "mode-drone-prompt-home-refreshed";
// The return flight ends after this long within its radius and heading.
constexpr float kArrivalSeconds = 0.5f;
constexpr float kArrivalRadius = 0.2f;
constexpr float kArrivalDegrees = 2;
// Height of the return point above home.
constexpr float kReturnHeight = 30;

// Debug drawing goes to the scene's gizmo queue when it has one (a debug
// aid: a scene without it draws nothing and logs nothing).
void Debug(const Velmara3D::Debugging::Gizmo& g) {
    if (Velmara3D::Debugging::GizmoHelper::Instance) Velmara3D::Debugging::GizmoHelper::DrawGizmo(g);
}

}  // namespace

// ------------------------------------------------------------------ small operations

void DroneController::SetPower(int index, float power) {
    // An index outside 0 to 3, or an unset rotor, is ignored, so callers can loop over all four
    // without checks.
    if (index < 0 || index >= 4) return;
    if (auto* r = rotors[static_cast<size_t>(index)].get()) r->currentPower = std::clamp(power, 0.0f, 1.0f);
}

// With `clamp` the value goes through SetPower and is held to [0, 1]; without it the value is
// written to the rotors as it is.
void DroneController::AllPowers(float power, bool clamp) {
    for (int i = 0; i < 4; ++i) {
        if (clamp) {
            SetPower(i, power);
        } else if (auto* r = rotors[static_cast<size_t>(i)].get()) {
            r->currentPower = power;
        }
    }
}

engine::Vector2 DroneController::CubeToCircMapping(engine::Vector2 input) {
    // With one component at 0 the length already equals the larger component, so the result would
    // be the same, and returning early keeps (0, 0) away from the normalization. Otherwise a full
    // diagonal (1, 1) becomes about (0.71, 0.71), so a corner of the stick asks for no more than a
    // straight push.
    if (input.x == 0 || input.y == 0) return input;
    const float length = std::max(std::abs(input.x), std::abs(input.y));
    return input.Normalized() * length;
}

void DroneController::TakeOff() {
    home = Position();
    homeRotation = transform().eulerAngles();
    ResetGpsPPoints();
    // The class name is qualified because the member AircraftEvent hides it inside this class. The
    // state is set to InFlight after the event call returns, so it overrides a state written
    // during the call.
    CallEvent(std::make_shared<VavodIdudazore::AircraftEvent>(AircraftEventType::Normal, kHomeRefreshed));
    aircraftState = AircraftState::InFlight;
}

// Tests the current position on x and z; height plays no part, and a point exactly on a limit
// counts as inside. The field `outOfFence` is separate: it holds the result of the last attitude
// step.
bool DroneController::OutOfFence() const {
    const engine::Vector3 p = Position();
    return p.x > positionLimitMax.x || p.x < positionLimitMin.x || p.z > positionLimitMax.z ||
           p.z < positionLimitMin.z;
}

void DroneController::ResetPids() {
    // Taking the present heading as the target means the yaw loop restarts without an error to
    // turn away. The height target is left alone here; PlaceAt sets that one.
    targetDirection = LocalEulerAngles().y;
    emergencyLock = false;
    pidHeight1.Reset();
    pidHeight2.Reset();
    pidRudder.Reset();
    horizontalVelocityPid.Reset();
    pidGpsP.Reset();
    pidAngularVelocityToAcceleration.Reset();
    pidAngleToAngularVelocity.Reset();
    hoveringPid2D1.Reset();
    hoveringPid2D2.Reset();
    directionSetPid.Reset();
    pidGV.Reset();
}

void DroneController::CallEvent(const AircraftEventPtr& e) {
    // A null event is dropped, so listeners can rely on a valid pointer.
    if (e) AircraftEvent(e);
}

void DroneController::ResetGpsPPoints() {
    // Both points land on the drone and the smoothing speed is cleared, so the P-GPS stage starts
    // with no position error and no leftover motion.
    _gpsPTargetPosition = Position();
    _gpsFollowPosition = _gpsPTargetPosition;
    droneSpeed = {};
}

void DroneController::PlaceAt(engine::Vector3 position, engine::Quaternion rotation) {
    if (_rigidbody) {
        // With a body, the pose goes through it and both velocities are zeroed; writing the
        // transform is the fallback for a drone without one. Neither the flight state nor the PID
        // loops are reset here.
        _rigidbody->SetPose(position, rotation);
        _rigidbody->SetVelocities({}, {});
    } else {
        transform().SetPositionAndRotation(position, rotation);
    }
    targetDirection = rotation.EulerAngles().y;
    _pidTargetHeight = position.y;
    targetHeightVel = 0;
    _inAssistantHoveringMode = false;
    hoveringPositionVelocity = {};
    // LandingDetection derives acceleration from the change since `_vy`. A stale -5 m/s against a
    // body now at rest would read as 250 m/s² in a 0.02 s step and stay in the average for 20
    // steps.
    _vy = 0;
    // This reads Position(), so it has to follow the move above.
    ResetGpsPPoints();
}

// ------------------------------------------------------------------ pose

engine::Vector3 DroneController::Position() const {
    return _rigidbody ? _rigidbody->position() : transform().position();
}

float DroneController::WorldYaw() const {
    return (_rigidbody ? _rigidbody->rotation() : transform().rotation()).EulerAngles().y;
}

// These angles are relative to the parent object, while WorldYaw is in world space; the two yaws
// differ under a rotated parent.
engine::Vector3 DroneController::LocalEulerAngles() const { return transform().localEulerAngles(); }

float DroneController::CurrentZoom() const {
    // A missing controller or a zoom of 0 or less counts as 1, which keeps the division in YawStep
    // defined.
    const auto* a = advancedDroneController.get();
    return a && a->currentZoom > 0 ? a->currentZoom : 1;
}

// Removes the yaw alone, so pitch and roll of the drone do not leak into the result: x is to its
// right, z ahead, y stays world height. At yaw 90 a world vector (1, 0, 0) becomes (0, 0, 1),
// straight ahead.
engine::Vector3 DroneController::ToHeadingFrame(engine::Vector3 world) const {
    return engine::Quaternion::Inverse(engine::Quaternion::Euler(0, WorldYaw(), 0)) * world;
}

engine::Vector3 DroneController::FromHeadingFrame(engine::Vector3 local) const {
    return engine::Quaternion::Euler(0, WorldYaw(), 0) * local;
}

// ------------------------------------------------------------------ frame and fixed step

void DroneController::Awake() { mobilePlatform = engine::Application::isMobilePlatform(); }

void DroneController::Start() {
    // Another peer's drone: the owner's samples move it, nothing flies it here.
    if (auto* id = object().GetComponentInParent<engine::net::NetworkIdentity>();
        id && id->spawned() && !id->isOwned()) {
        // The early return leaves home, the P-GPS points and the last mode untouched on such a
        // copy.
        MakeDroneReplica(object());
        return;
    }
    if (auto* s = sensors.get()) home = s->GetPositionFromGPS();
    // Points that were set before Start are kept; the reset is for the case where both are still
    // exactly zero.
    if (!_gpsPTargetPosition.SqrMagnitude() && !_gpsFollowPosition.SqrMagnitude()) ResetGpsPPoints();
    // Without this, a drone that starts in P-GPS mode would look like a mode switch in the first
    // fixed step and lose the points kept above.
    lastMode_ = dronePositingMode;
}

void DroneController::Update() {
    if (aircraftState == AircraftState::Locked) {
        // Home follows the sensor for as long as the drone is locked and then stays put until
        // TakeOff replaces it.
        if (auto* s = sensors.get()) home = s->gpsPosition;
        if (mobilePlatform) aircraftState = AircraftState::Idle;
    }
    ReadInput();
}

void DroneController::ReadInput() {
    auto* proxy = inputProxy.get();
    // Without a proxy the stick fields keep what others wrote into them; with one, they are
    // overwritten on each call.
    if (!proxy) return;
    throttle = proxy->GetAxis("Throttle");
    rudder = proxy->GetAxis("Rudder");
    verticalAxis = proxy->GetAxis("Pitch");
    horizontalAxis = proxy->GetAxis("Roll");
    takeOffHeld = proxy->GetButton("TakeOff");
}

void DroneController::FixedUpdate() { FixedStep(static_cast<float>(runtime().time().fixedDeltaTime)); }

void DroneController::FixedStep(float dt) {
    // A zero step would divide by zero in LandingDetection, so such a step is skipped whole.
    if (dt <= 0) return;
    // The control stages take no step length of their own; they read this field, so it must be set
    // before any of them runs.
    dt_ = dt;
    // The P-GPS points follow the drone until that mode is chosen, so it
    // starts from where the drone is.
    if (dronePositingMode == DronePositingMode::GpsP && lastMode_ != DronePositingMode::GpsP) ResetGpsPPoints();
    lastMode_ = dronePositingMode;

    // Roll goes in as x and pitch as y, and they come back out in that order for the swapped
    // constructor arguments below.
    const engine::Vector2 rp = CubeToCircMapping({horizontalAxis, verticalAxis});
    DroneControlInput input(throttle, rudder, rp.y, rp.x);

    // PointControlV2 already runs one step of the return flight. The flag stops the last line of
    // this method from running a second one in the same fixed step.
    bool startedReturn = false;
    if (emergencyLock) {
        AllPowers(0, false);
        // A crashed drone flies no more; the return flight would power it again.
        StopPointControl();
        return;
    }
    switch (aircraftState) {
        case AircraftState::Locked:
            LockedStep(dt);
            break;
        case AircraftState::Idle:
            IdleStep(input, dt);
            break;
        case AircraftState::InFlight:
            // A drone resting on the ground must not have its heading target wound up by the
            // rudder, or it would swing round at the next lift-off.
            if (inLanding) input.Rudder = 0;
            switch (dronePositingMode) {
                case DronePositingMode::Gps: GpsControl(input); break;
                case DronePositingMode::GpsP: GpsPControl(input); break;
                case DronePositingMode::Attitude: AttiControl(input); break;
            }
            // Runs after the control stages because it judges the rotor powers they have just set.
            LandingDetection(input);
            break;
        case AircraftState::ReturningHome:
            if (!_inPointFlying) {
                PointControlV2(home + engine::Vector3{0, kReturnHeight, 0}, 0);
                startedReturn = true;
            }
            break;
    }
    // This also runs in the other states while a flight is active: PointControlStep sees that the
    // state has changed and ends the flight there.
    if (_inPointFlying && !startedReturn) PointControlStep(dt);
}

void DroneController::LockedStep(float dt) {
    AllPowers(0, true);
    // The button has to be held without a break for longer than `unlockTime`; one step with it
    // released starts the count again.
    if (CheckUnlockInput())
        _accumulatedTimeOfUnlocking += dt;
    else
        _accumulatedTimeOfUnlocking = 0;
    if (_accumulatedTimeOfUnlocking > unlockTime) {
        aircraftState = AircraftState::Idle;
        _accumulatedTimeOfUnlocking = 0;
        // The button is still down at this moment. The flag makes IdleStep wait for its release,
        // since the same button also locks the drone again.
        lockFlag = true;
    }
}

void DroneController::IdleStep(DroneControlInput input, float dt) {
    // Idle rotors turn at the lower bound of the collective term.
    AllPowers(minAltitudeInput, true);
    // Take-off needs the throttle above the threshold without a break for longer than
    // `takeOffTime`, by default above 0.8 for over 1 s.
    if (input.Throttle > takeOffThrottleThreshold)
        _takeOffAccumulatedTime += dt;
    else
        _takeOffAccumulatedTime = 0;
    if (_takeOffAccumulatedTime > takeOffTime) {
        _takeOffAccumulatedTime = 0;
        TakeOff();
    }
    if (lockFlag) {
        if (CheckUnlockInput()) return;
        lockFlag = false;
    }
    // With the default threshold of 0.1 a centred throttle of 0 counts as low, so an idle drone
    // left alone locks after `landingLockTime`. Holding the button does the same.
    if (input.Throttle < takeOffToLockThreshold || CheckUnlockInput())
        _takeOffToLockAccumulatedTime += dt;
    else
        _takeOffToLockAccumulatedTime = 0;
    if (_takeOffToLockAccumulatedTime > landingLockTime) {
        _takeOffToLockAccumulatedTime = 0;
        aircraftState = AircraftState::Locked;
    }
}

// ------------------------------------------------------------------ control stages

void DroneController::GpsPControl(DroneControlInput input) {
    // The distance full stick moves the target point in one step: with 15 m/s and 0.02 s, 0.3 m.
    const float s = dt_ * maxHorizontalSpeed;
    _gpsPTargetPosition += FromHeadingFrame({input.Roll * s, 0, input.Pitch * s});
    // The follow point trails the target smoothly and at no more than the top speed, so a jumpy
    // stick does not reach the loop directly. `droneSpeed` carries its velocity from step to step.
    _gpsFollowPosition = engine::SmoothDamp(_gpsFollowPosition, _gpsPTargetPosition, droneSpeed, horizontalSmoothTime,
                                            maxHorizontalSpeed, dt_);
    const engine::Vector3 e = ToHeadingFrame(Position() - _gpsFollowPosition);
    pidGpsP.targetX = {e.x, e.z};
    const engine::Vector2 w = pidGpsP.Update({0, 0}, dt_);
    GpsControl({input.Throttle, input.Rudder, -w.y, -w.x});
}

void DroneController::GpsControl(DroneControlInput input) {
    // Nothing but an exact 0 is smaller than the smallest positive float, so the slightest roll or
    // pitch command releases the position hold.
    constexpr float kCentred = std::numeric_limits<float>::denorm_min();
    const engine::Vector3 v = sensors ? sensors->rigidbodyV : engine::Vector3{};
    const bool hold = std::abs(input.Roll) < kCentred && std::abs(input.Pitch) < kCentred &&
                      v.Magnitude() < assistantHoveringVelocityThreshold;
    if (!hold) {
        _inAssistantHoveringMode = false;
        VelocityControl(input);
        return;
    }
    const bool first = !_inAssistantHoveringMode;
    if (first) {
        // The hold point starts at the drone with the drone's own velocity and then brakes, so the
        // drone coasts to rest instead of being pulled back. From 0.5 m/s at 4 m/s² and 0.02 s
        // steps the point travels about 0.026 m.
        _hoveringPosition = Position();
        hoveringPositionVelocity = v;
    }
    if (hoveringPositionVelocity.SqrMagnitude() >= 1e-10f) {
        float speed = hoveringPositionVelocity.Magnitude();
        const engine::Vector3 dir = speed > 1e-5f ? hoveringPositionVelocity / speed : engine::Vector3{};
        speed = std::max(speed - hoveringPositionAcceleration * dt_, 0.0f);
        hoveringPositionVelocity = dir * speed;
        _hoveringPosition += dir * speed * dt_;
    }
    _inAssistantHoveringMode = true;
    engine::Vector3 e = ToHeadingFrame(Position() - _hoveringPosition);
    const float length = e.Magnitude();
    // A far-off hold point pulls no harder than one at the limit: an error of 3 m is scaled to 1 m
    // with its direction kept.
    if (length > maxPositionErrorMagnitude && length > 0) e = e * (maxPositionErrorMagnitude / length);
    // The two loops run in series, the first one's output being the second one's input; `first`
    // tells both that the hold has just begun.
    const engine::Vector2 a = hoveringPid2D1.Update({e.x, e.z}, dt_, first);
    engine::Vector2 q = hoveringPid2D2.Update(a, dt_, first);
    if (q.Magnitude() > 1) q = q.Normalized();
    VelocityControl({input.Throttle, input.Rudder, -q.y, -q.x});
}

void DroneController::VelocityControl(DroneControlInput input) {
    // Full stick asks for more than the nominal top speed: 15 / 0.85 is about 17.6 m/s.
    const float scale = maxHorizontalSpeed / maxHorizontalSpeedCorrectionFactor;
    pidGV.targetX = engine::Vector2{std::clamp(input.Roll, -1.0f, 1.0f), std::clamp(input.Pitch, -1.0f, 1.0f)} * scale;
    const engine::Vector3 world = sensors ? sensors->rigidbodyV : engine::Vector3{};
    const engine::Vector3 v = ToHeadingFrame({world.x, 0, world.z});
    const float speed = v.Magnitude();
    // Dividing by the speed and multiplying it back leaves the vector as it was, except that a
    // speed up to 1e-5 becomes exactly zero. The object's x scale then converts the measured
    // velocity.
    const engine::Vector3 measured = (speed > 1e-5f ? v / speed : engine::Vector3{}) * speed * transform().localScale().x;
    engine::Vector2 o = pidGV.Update({measured.x, measured.z}, dt_);
    // Limiting the length rather than each axis keeps the direction of the demand when both axes
    // are large.
    if (o.Magnitude() > 1) o = o.Normalized();
    AttiControl({input.Throttle, input.Rudder, -o.y, -o.x});
}

void DroneController::AttiControl(DroneControlInput input) {
    const engine::Vector3 position = Position();
    // The fence lies along the world axes, so the command is turned into world space for the check
    // and back into the heading frame for the tilt loops.
    const engine::Vector3 s = ApplyFence(position, FromHeadingFrame({input.Roll, 0, input.Pitch}));
    const engine::Vector3 c = ToHeadingFrame(s);
    const engine::Vector3 euler = LocalEulerAngles();
    const float g = YawStep(input.Rudder, euler.y);
    const engine::Vector2 mn = TiltStep(c, euler);
    const float collective = CollectiveStep(input.Throttle, position, euler.x);
    MixStep(g, mn.x, mn.y, collective);
}

engine::Vector3 DroneController::ApplyFence(engine::Vector3 position, engine::Vector3 s) {
    // Draws the fence outline at the drone's own height; the corners are not worked out when there
    // is no helper.
    if (Velmara3D::Debugging::GizmoHelper::Instance) {
        const float y = position.y;
        const engine::Vector3 a{positionLimitMin.x, y, positionLimitMin.z}, b{positionLimitMax.x, y, positionLimitMin.z},
            c{positionLimitMax.x, y, positionLimitMax.z}, d{positionLimitMin.x, y, positionLimitMax.z};
        const engine::Color red{1, 0, 0, 1};
        Debug({a, b, red});
        Debug({b, c, red});
        Debug({c, d, red});
        Debug({d, a, red});
    }
    // Each crossed side turns the command back toward the inside and is reported.
    outOfFence = false;
    // Writes through the reference into the local copy of the command. The event is raised in each
    // step spent outside, and twice in a step when a corner is crossed.
    auto crossed = [this](float& axis, float value) {
        axis = value;
        outOfFence = true;
        CallEvent(std::make_shared<VavodIdudazore::AircraftEvent>(AircraftEventType::Error,
                                                                  "mode-drone-prompt-reach-boundary"));
    };
    // With a limit of 100 and the drone at x = 105, the x command becomes -0.5 whatever the stick
    // says, while z keeps the pilot's value.
    if (position.x > positionLimitMax.x) crossed(s.x, -0.5f);
    if (position.x < positionLimitMin.x) crossed(s.x, 0.5f);
    if (position.z > positionLimitMax.z) crossed(s.z, -0.5f);
    if (position.z < positionLimitMin.z) crossed(s.z, 0.5f);
    return s;
}

float DroneController::YawStep(float rudderInput, float yaw) {
    // Zoomed in, the turn slows with the picture.
    targetDirection += rudderInput * maxRudderSpeed * dt_ / CurrentZoom();
    // The target is not wrapped here, so it can run past 360 or below 0 after several turns; the
    // yaw loop has to work on angles.
    pidRudder.targetX = targetDirection;
    const float g = pidRudder.Update(yaw, dt_);
    const engine::Quaternion rotation = _rigidbody ? _rigidbody->rotation() : transform().rotation();
    // The torque acts about the drone's own up axis, so it tilts with the drone. The same g is
    // returned for the mix, so yaw also shifts power between the rotors.
    if (_rigidbody) _rigidbody->AddTorque(rotation * engine::Vector3::Up() * -g);
    return g;
}

engine::Vector2 DroneController::TiltStep(engine::Vector3 c, engine::Vector3 euler) {
    // The divisor is the constant 0.7854, so full stick asks for a hair less
    // than the largest tilt.
    pidAngleToAngularVelocity.targetX = {std::atan(c.z) / 0.7854f * maxHorizontalAngle,
                                         std::atan(c.x) / -0.7854f * maxHorizontalAngle};
    // The arctangent makes the stick steeper near the centre: with a largest tilt of 30 degrees, a
    // command of 0.5 asks for about 17.7 degrees.
    const engine::Vector2 k = pidAngleToAngularVelocity.Update({euler.x, euler.z}, dt_);
    // The tilt loop's negated output is the rate that the second loop tries to hold, so the order
    // of the two updates matters.
    pidAngularVelocityToAcceleration.targetX = {-k.x, -k.y};
    const engine::Vector3 w = _rigidbody ? _rigidbody->localAngularVelocity() : engine::Vector3{};
    return pidAngularVelocityToAcceleration.Update({Utility::Inferiorize(w.x), Utility::Inferiorize(w.z)}, dt_);
}

float DroneController::CollectiveStep(float throttleInput, engine::Vector3 position, float pitch) {
    // The commanded climb rate eases in; the target may lead the barometer by
    // targetHeightClamp and never passes the ceiling.
    const float comp = heightCompensation.Evaluate(Utility::Inferiorize(pitch));
    const float wanted = throttleInput * (throttleInput > 0 ? maxClimbSpeed : maxDescendSpeed);
    // Each step closes a fixed share of the gap: at 0.1 and a wanted 8 m/s the rate goes 0, 0.8,
    // 1.52. The share is per step, so another step length changes how fast it eases.
    targetHeightVel += std::clamp(targetHeightAcc, 0.0f, 1.0f) * (wanted - targetHeightVel);
    _pidTargetHeight += dt_ * targetHeightVel;
    _pidTargetHeight = std::min(_pidTargetHeight, home.y + heightLimit);
    Debug({{position.x, _pidTargetHeight, position.z}, 0.05f, engine::Color{0, 1, 0, 1}});
    const float baro = sensors ? sensors->barometerAltitude : position.y;
    // Keeps the target from running away while the drone cannot follow. Being applied after the
    // ceiling, it has the last word: at 125 m under a ceiling of 120 m, with a clamp of 1 m, the
    // target is 124 m.
    _pidTargetHeight = std::clamp(_pidTargetHeight, baro - targetHeightClamp, baro + targetHeightClamp);
    // The compensation is added to the loop's target and not to the stored height, so it does not
    // build up over the steps.
    pidHeight1.targetX = comp + _pidTargetHeight;
    const float h1 = pidHeight1.Update(baro, dt_);
    pidHeight2.targetX = -h1;
    const float vy = _rigidbody ? _rigidbody->velocity().y : 0;
    const float h2 = pidHeight2.Update(vy, dt_);
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined.
    return std::clamp(-h2, minAltitudeInput, std::max(minAltitudeInput, maxAltitudeInput));
}

void DroneController::MixStep(float g, float m, float n, float collective) {
    std::array<float, 4> power{};
    // The stick read in the last frame, not the stage's argument, decides.
    if (throttle > deadArea) {
        const float b = verticalStopThrottle;
        // Positive g favours the diagonal pair 0 and 3, m the pair 0 and 1, n the pair 0 and 2.
        // Each term is added to two rotors and taken from two, so it leaves the total power
        // unchanged.
        power = {b + g + m + n + collective, b - g + m - n + collective, b - g - m + n + collective,
                 b + g - m - n + collective};
        const float largest = *std::max_element(power.begin(), power.end());
        // Lowering all four by the same excess keeps their differences, and with them the turning
        // effect, at the cost of lift: powers of 1.1 and 0.9 become 1.0 and 0.8.
        if (largest > 1)
            for (float& p : power) p -= largest - 1;
    }
    // If the stick is at or below `deadArea`, the array is still all zero and the rotors are
    // switched off here.
    for (int i = 0; i < 4; ++i) SetPower(i, power[static_cast<size_t>(i)]);
}

void DroneController::LandingDetection(DroneControlInput input) {
    const float dt = dt_;
    const float vy = _rigidbody ? _rigidbody->velocity().y : 0;
    // A ring of the last 20 samples, 0.4 s at 0.02 s steps, smooths out single jolts such as the
    // touch-down itself.
    accelerationAverageBufferY[static_cast<size_t>(_accelerationPointer)] = (vy - _vy) / dt;
    _accelerationPointer = (_accelerationPointer + 1) % static_cast<int>(accelerationAverageBufferY.size());
    float sum = 0;
    for (float a : accelerationAverageBufferY) sum += a;
    accelerationAverage = sum / static_cast<float>(accelerationAverageBufferY.size());

    std::array<float, 4> powers{};
    for (size_t i = 0; i < 4; ++i) powers[i] = rotors[i] ? rotors[i]->currentPower : 0;
    std::sort(powers.begin(), powers.end());
    // Leaving out the strongest rotor lets a landing be seen even if one rotor is still
    // correcting: powers 0, 0, 0.1 and 0.9 give about 0.033, below the default threshold of 0.055.
    const float lowest3 = (powers[0] + powers[1] + powers[2]) / 3;

    // Low power alone would also fit a falling drone, so it must be neither moving vertically nor
    // gaining speed.
    if (lowest3 < landingMotorThreshold && std::abs(accelerationAverage) < 0.2f && std::abs(vy) < 0.2f) {
        inLanding = true;
        // With the throttle at or above the threshold the count pauses; it returns to 0 when the
        // landing conditions fail.
        if (input.Throttle < takeOffToLockThreshold) _landingAccumulatedTime += dt;
    } else {
        inLanding = false;
        _landingAccumulatedTime = 0;
    }
    if (_landingAccumulatedTime > landingLockTime) {
        _landingAccumulatedTime = 0;
        inLanding = false;
        aircraftState = AircraftState::Locked;
    }
    // Stored last, because the acceleration above needs the value from the step before.
    _vy = vy;
}

// ------------------------------------------------------------------ return flight

void DroneController::PointControlV2(engine::Vector3 targetPosition, float facingDirection) {
    // Set before the first step below, which does nothing without it. That step also ends the
    // flight at once if the state is not ReturningHome.
    _inPointFlying = true;
    pointTarget_ = targetPosition;
    pointFacing_ = facingDirection;
    pointArrivalTime_ = 0;
    PointControlStep(dt_);
}

// The state is left as it is. If it stays ReturningHome, the next fixed step without an emergency
// lock starts a new flight to home.
void DroneController::StopPointControl() { _inPointFlying = false; }

void DroneController::PointControlStep(float dt) {
    if (!_inPointFlying) return;
    // A crash or any other state (a restart locks the drone) ends the flight.
    if (emergencyLock || aircraftState != AircraftState::ReturningHome) {
        StopPointControl();
        return;
    }
    // Checked before any control stage, so the finishing step leaves the rotor powers as they were
    // and normal flight takes over in the next one.
    if (pointArrivalTime_ >= kArrivalSeconds) {
        aircraftState = AircraftState::InFlight;
        StopPointControl();
        return;
    }
    const float yaw = WorldYaw();
    directionSetPid.targetX = pointFacing_;
    const float a = directionSetPid.Update(yaw, dt);
    const float yawError = Utility::Inferiorize(yaw - pointFacing_);

    const engine::Vector3 position = Position();
    heightSetPid.targetX = pointTarget_.y;
    const float b = heightSetPid.Update(position.y, dt);

    const engine::Vector3 e = ToHeadingFrame(position - pointTarget_);
    engine::Vector2 o = horizontalVelocityPid.Update({e.x, e.z}, dt);
    const float distance = engine::Vector3::Distance(position, pointTarget_);
    // Within `deaccelerateDistance` of the target the horizontal command is halved for a gentler
    // approach.
    if (distance < deaccelerateDistance) o = o * 0.5f;
    // The flight reuses the pilot's path: the loop outputs stand in for the four sticks, so fence,
    // height ceiling and speed limits still apply.
    GpsControl({std::clamp(b, -1.0f, 1.0f), a * dt, -o.y, -o.x});
    // The distance includes height. The time adds up over all steps that meet both limits and is
    // not cleared when the drone drifts out, so the 0.5 s need not be unbroken.
    if (std::abs(yawError) < kArrivalDegrees && distance < kArrivalRadius) pointArrivalTime_ += dt;
}

}  // namespace Tolvik::VavodIdudazore
