// SPDX-License-Identifier: MIT
#pragma once
// The quadcopter's flight controller. Each frame it reads four stick axes
// ("Throttle", "Rudder", "Pitch", "Roll") and the button "TakeOff" through
// its InputProxy; each fixed step it runs its state machine (Locked, Idle,
// InFlight, ReturningHome) and, in flight, the cascade of PID loops that
// turns the sticks into four rotor power commands in [0, 1]:
//
//   P-GPS stage -> GPS stage -> velocity stage -> attitude stage -> rotors
//
// The positioning mode picks the first stage that runs. The controller
// applies one torque itself (yaw, about the drone's up axis); the rotors
// turn their commands into thrust. It also keeps the home point, caps the
// height at `home.y + heightLimit`, pushes the drone back inside the
// rectangular fence, detects landing, flies home on its own after a restored
// ReturningHome state, and raises `AircraftEvent`s for the flight screen.
//
// Rotor layout of the mix (seen from above, nose at +z): 0 front-left,
// 1 front-right, 2 rear-left, 3 rear-right.
//
// Lives on the drone object beside DroneSensor, DroneAdvancedController
// (which must run its fixed step first: AddDroneFlight adds them in order),
// four Rotors and an InputProxy. Runs on the owner's copy only; other
// peers disable it. Fields are public because the flight screen, sticks,
// settings window and saved state write them, as listed at each field.
// Angles in degrees, lengths in metres, times in seconds. Main thread only.

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "src/drone/AircraftEvent.h"
#include "src/drone/DroneBody.h"
#include "src/drone/DroneControlInput.h"
#include "src/drone/DronePositingMode.h"
#include "src/drone/Pid.h"

namespace Velmara3D::InputManagement::InputSystem {
class InputProxy;
}

namespace Tolvik::VavodIdudazore {

class DroneSensor;
class Rotor;
class DroneAdvancedController;

class DroneController : public engine::Component {
  public:
    enum class AircraftState { Locked = 0, Idle = 1, InFlight = 2, ReturningHome = 3 };

    // ---- parts (wired by AddDroneFlight)
    engine::Ref<DroneSensor> sensors;
    std::array<engine::Ref<Rotor>, 4> rotors;
    // The body the controller turns (yaw torque) and reads.
    std::shared_ptr<DroneBody> _rigidbody;
    engine::Ref<DroneAdvancedController> advancedDroneController;
    engine::Ref<Velmara3D::InputManagement::InputSystem::InputProxy> inputProxy;

    engine::Vector3 home;          // refreshed from the sensor while Locked and at take-off
    engine::Vector3 homeRotation;  // Euler angles at take-off

    // ---- sticks: read each frame from the proxy; on-screen sticks write them too
    float throttle = 0;
    float verticalAxis = 0;    // pitch stick
    float horizontalAxis = 0;  // roll stick
    float rudder = 0;
    // The "TakeOff" button as read in the last frame (tests and on-screen
    // buttons may write it when there is no proxy).
    bool takeOffHeld = false;

    // Written by the settings window and the sticks.
    DronePositingMode dronePositingMode = DronePositingMode::Gps;
    // Commanded world heading; the flight screen's restart and the placement write it.
    float targetDirection = 0;

    float verticalStopThrottle = 0.45f;
    // Overwritten each fixed step by the speed mode of the advanced controller.
    float maxClimbSpeed = 8, maxDescendSpeed = 6;
    float targetHeightClamp = 1;
    float maxRudderSpeed = 6;
    float maxHorizontalAngle = 30;
    Pid2D pidAngleToAngularVelocity;         // tilt angle (x pitch, y roll), angle form
    Pid2D pidAngularVelocityToAcceleration;  // tilt rate
    Pid pidHeight1, pidHeight2, pidRudder;   // height, vertical speed, yaw (angle form)
    // Throttle stick value at or below which every rotor gets 0 in flight.
    float deadArea = -0.9f;
    float _pidTargetHeight = 0;
    float targetHeightAcc = 0.1f;  // easing of the commanded vertical speed, [0, 1]
    float targetHeightVel = 0;
    // Bounds of the collective term; the lower one is also the idle power.
    float maxAltitudeInput = 0.55f, minAltitudeInput = 0.05f;
    float maxHorizontalSpeed = 15;
    float maxHorizontalSpeedCorrectionFactor = 0.85f;
    Pid2D pidGV;  // horizontal velocity
    float assistantHoveringVelocityThreshold = 0.5f;
    bool _inAssistantHoveringMode = false;
    engine::Vector3 _hoveringPosition;
    engine::Vector3 hoveringPositionVelocity;
    float hoveringPositionAcceleration = 4;
    Pid2D hoveringPid2D1, hoveringPid2D2;
    float maxPositionErrorMagnitude = 1;

    // Written by the flight screen's restart and the saved state.
    AircraftState aircraftState = AircraftState::Locked;
    float _accumulatedTimeOfUnlocking = 0;
    float unlockTime = 2;
    float landingLockTime = 1.5f;
    float landingMotorThreshold = 0.055f;
    float takeOffTime = 1;
    float takeOffThrottleThreshold = 0.8f;
    float takeOffToLockThreshold = 0.1f;

    // The return flight.
    Pid heightSetPid;
    Pid2D horizontalVelocityPid;
    Pid directionSetPid;  // angle form
    bool _inPointFlying = false;
    float deaccelerateDistance = 4;

    float horizontalSmoothTime = 0.5f;
    engine::Vector3 _gpsPTargetPosition, _gpsFollowPosition;
    Pid2D pidGpsP;
    engine::Vector3 droneSpeed;  // smoothing state of the P-GPS follow point

    bool lockFlag = false;
    float _takeOffAccumulatedTime = 0, _takeOffToLockAccumulatedTime = 0, _landingAccumulatedTime = 0;
    float _vy = 0;

    engine::Event<const AircraftEventPtr&> AircraftEvent;

    // Extra height target (metres) over the pitch angle (degrees, [-180, 180]).
    engine::AnimationCurve heightCompensation;
    // Set by the advanced controller while a rotor has crashed; cleared by ResetPids.
    bool emergencyLock = false;
    float heightLimit = 120;
    engine::Vector3 positionLimitMin{-1e6f, 0, -1e6f}, positionLimitMax{1e6f, 0, 1e6f};
    bool outOfFence = false;
    bool inLanding = false;
    std::array<float, 20> accelerationAverageBufferY{};
    int _accelerationPointer = 0;
    float accelerationAverage = 0;

    // Phones never stay locked; taken from the application at Awake.
    bool mobilePlatform = false;

    // ---- operations
    // Rotor `index`'s command := `power` clamped to [0, 1].
    void SetPower(int index, float power);
    // Maps the stick square onto the disc: an input with a component of
    // exactly 0 is returned as it is; any other keeps its direction and gets
    // the length max(|x|, |y|).
    static engine::Vector2 CubeToCircMapping(engine::Vector2 input);
    bool CheckUnlockInput() const { return takeOffHeld; }
    // Home := here, home rotation := the current Euler angles, the event
    // "mode-drone-prompt-home-refreshed", state InFlight.
    void TakeOff();
    bool OutOfFence() const;
    // targetDirection := the current yaw, clears the emergency lock and
    // resets every loop except the return flight's height loop.
    void ResetPids();
    void CallEvent(const AircraftEventPtr& e);

    // The control stages, each ending in the next.
    void GpsPControl(DroneControlInput input);
    void GpsControl(DroneControlInput input);
    void VelocityControl(DroneControlInput input);
    void AttiControl(DroneControlInput input);
    void LandingDetection(DroneControlInput input);

    // Starts the return flight toward `targetPosition`, facing the world
    // heading `facingDirection`; it steps after every fixed step until it
    // has spent 0.5 s within 0.2 m and 2 degrees of the target (then state
    // InFlight), and stops early when the emergency lock is set or the state
    // leaves ReturningHome. A routine already running is replaced.
    void PointControlV2(engine::Vector3 targetPosition, float facingDirection);
    void StopPointControl();

    // Puts the drone at a world pose at rest (placement, restore, restart):
    // the body moves there, targetDirection := its yaw, the height target
    // and the P-GPS points start there, the position hold lets go.
    void PlaceAt(engine::Vector3 position, engine::Quaternion rotation);
    // The P-GPS target and follow points := the drone's position.
    void ResetGpsPPoints();

    // One frame's input read and one fixed step (what Update and FixedUpdate
    // do), public for benchmarks and tests that step the drone by hand.
    void ReadInput();
    void FixedStep(float dt);

    // The drone's world yaw and its local Euler angles, degrees in [0, 360).
    float WorldYaw() const;
    engine::Vector3 LocalEulerAngles() const;
    engine::Vector3 Position() const;
    // Current zoom of the advanced controller (1 without one).
    float CurrentZoom() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

  private:
    void LockedStep(float dt);
    void IdleStep(DroneControlInput input, float dt);
    void PointControlStep(float dt);
    // The attitude stage's pieces: the fenced world command, the yaw torque
    // (returns G), the tilt-rate loop (returns M, N), the height loop
    // (returns the collective) and the mix into the rotors.
    engine::Vector3 ApplyFence(engine::Vector3 position, engine::Vector3 command);
    float YawStep(float rudderInput, float yaw);
    engine::Vector2 TiltStep(engine::Vector3 headingCommand, engine::Vector3 euler);
    float CollectiveStep(float throttleInput, engine::Vector3 position, float pitch);
    void MixStep(float g, float m, float n, float collective);
    void AllPowers(float power, bool clamp);
    engine::Vector3 ToHeadingFrame(engine::Vector3 world) const;
    engine::Vector3 FromHeadingFrame(engine::Vector3 local) const;

    float dt_ = 0.02f;  // the fixed step being run
    DronePositingMode lastMode_ = DronePositingMode::Gps;
    // Return flight routine state.
    engine::Vector3 pointTarget_;
    float pointFacing_ = 0;
    float pointArrivalTime_ = 0;
};

}  // namespace Tolvik::VavodIdudazore
