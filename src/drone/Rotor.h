// SPDX-License-Identifier: MIT
#pragma once
// One of the drone's four rotors. On the owner's copy, each fixed step, the
// applied power follows the flight controller's command with a first-order
// lag (`followSpeed` per step; 0 at once when crashed) and pushes the drone's
// body with `maxForce` x applyPower newtons along the rotor's thrust axis
// at the rotor's world position. The applied power is shared with every
// peer (`syncedPower`: the owner sends it, the server clamps it to a finite
// value in [0, 1] and relays it), and every peer spins the propeller models
// by it each frame, showing the spinning model above 0.002 and the still one
// otherwise or when crashed. The owner sends a changed power at most
// kRotorPowerSendRateHz times a second (a host's own drone writes it at that
// rate; the propellers' look needs no more); the newest value always follows
// within one interval.
//
// Sits on its own child object of the drone (its transform is where the
// force acts); a NetworkBehaviour of the drone's networked object.
// Main thread only.

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/replication/NetworkBehaviour.h"
#include "src/drone/DroneBody.h"

namespace Tolvik::VavodIdudazore {

inline constexpr double kRotorPowerSendRateHz = 20;

class Rotor : public engine::net::NetworkBehaviour {
  public:
    static inline const engine::net::RemoteCall<float> kCmdSetSyncedPower{
        "System.Void Tolvik.VavodIdudazore.Rotor::CmdSetSyncedPower(System.Single)", engine::net::CallKind::Command};

    Rotor();

    std::shared_ptr<DroneBody> target;
    float maxForce = 6;  // newtons at power 1
    engine::Ref<engine::Object> rotor;  // the part that spins
    float currentPower = 0;             // the flight controller's command, 0 to 1
    engine::net::SyncVar<float> syncedPower;
    float applyPower = 0;  // lagged power, read by the battery, monitor and sound
    float followSpeed = 0.1f;
    // Set by MotorCrash on the owner's copy; cleared by the flight screen's restart.
    bool crash = false;
    engine::Ref<engine::Object> mainModel, rotatingModel;
    engine::Vector3 rotateDir{1, 0, 0};   // thrust axis, rotor's local frame
    engine::Vector3 rotorDir{1, 0, 0};    // spin axis of `rotor`
    engine::Vector3 shadowDir{0, 1, 0};   // spin axis of the spinning model

    // The owner's copy (or a drone that is not networked).
    bool IsOwnerCopy() const;
    // One fixed step of the owner's copy (what FixedUpdate does there).
    void FixedStep(float dt);
    // The propellers' look (what Update does on every peer).
    void Animate();

    void FixedUpdate() override;
    void Update() override { Animate(); }
    // Sends the applied power when it changed and the interval has passed
    // (reliable, so the last value of a landing is never lost).
    void LateUpdate() override;

    // The server's bound on a shared power: a finite value clamped to
    // [0, 1]; NaN gives 0.
    static float CheckedPower(float power);

  private:
    void PublishPower(float power);
    void ServerSetSyncedPower(float power);
    bool sentOnce_ = false;
    float lastSent_ = 0;
    double lastSendTime_ = 0;
};

}  // namespace Tolvik::VavodIdudazore
