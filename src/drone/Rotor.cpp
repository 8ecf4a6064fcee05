// SPDX-License-Identifier: MIT
#include "src/drone/Rotor.h"

#include "engine/core/Runtime.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/replication/NetworkIdentity.h"

namespace Tolvik::VavodIdudazore {

namespace {
// Above this shared power the spinning model shows.
constexpr float kSpinningModelPower = 0.002f;
}  // namespace

// Ties the command id that PublishPower sends to the method that handles it on the server.
Rotor::Rotor() {
    RegisterSync(syncedPower);
    RegisterCall(kCmdSetSyncedPower, &Rotor::ServerSetSyncedPower);
}

float Rotor::CheckedPower(float power) {
    // Tested first because every comparison with NaN is false, so the clamp below would let it
    // through.
    if (std::isnan(power)) return 0;
    return power < 0 ? 0 : (power > 1 ? 1 : power);
}

bool Rotor::IsOwnerCopy() const {
    const auto* id = identity();
    return !id || !id->spawned() || isOwned();
}

void Rotor::FixedUpdate() {
    if (IsOwnerCopy()) FixedStep(static_cast<float>(runtime().time().fixedDeltaTime));
}

void Rotor::FixedStep(float) {
    // Closes a fixed share of the gap per step, whatever the step's length: at followSpeed 0.1 a
    // command of 0.6 gives 0.06, then 0.114. A crash cuts the power at once, without easing.
    applyPower = crash ? 0 : applyPower + (currentPower - applyPower) * followSpeed;
    if (target && applyPower != 0) {
        const engine::Vector3 axis = transform().rotation() * rotateDir;
        // Pushing at the rotor's own position lets unequal powers tilt the body. Power 0.6 at 5.72
        // N gives 3.43 N, a quarter of a 1.4 kg drone's weight.
        target->AddForceAtPosition(axis * (maxForce * applyPower), transform().position());
    }
}

void Rotor::LateUpdate() {
    if (IsOwnerCopy()) PublishPower(applyPower);
}

void Rotor::PublishPower(float power) {
    const auto* id = identity();
    if (!id || !id->spawned()) {
        syncedPower = CheckedPower(power);  // not networked: nothing to send
        return;
    }
    // The host's own drone writes the server's value; any other owner shows
    // its own value at once and sends it.
    const bool host = isServer();
    if (!host) syncedPower = CheckedPower(power);
    // sentOnce_ lets the first value out even if it equals lastSent_'s initial value; after that,
    // unchanged power sends nothing.
    if (sentOnce_ && power == lastSent_) return;
    const double now = runtime().time().unscaledTime;
    // A value held back by the rate limit is not lost: lastSent_ still differs, so a later frame
    // sends the power current by then.
    if (sentOnce_ && now - lastSendTime_ < 1.0 / kRotorPowerSendRateHz) return;
    if (host)
        syncedPower = CheckedPower(power);
    else if (!SendCommand(kCmdSetSyncedPower, power))
        return;
    sentOnce_ = true;
    lastSent_ = power;
    lastSendTime_ = now;
}

// Owners send the raw power, so the range is enforced here before the value is shared.
void Rotor::ServerSetSyncedPower(float power) { syncedPower = CheckedPower(power); }

void Rotor::Animate() {
    // Uses the shared power rather than applyPower, so copies that run no FixedStep still turn.
    const float power = *syncedPower;
    // Degrees per call, not per second: power 0.6 at 5.72 N turns 343 degrees.
    const float degrees = power * maxForce * 100;
    if (auto* r = rotor.get()) r->transform().Rotate(rotorDir * degrees);
    auto* spinning = rotatingModel.get();
    if (spinning) spinning->transform().Rotate(shadowDir * degrees);
    // Exactly one of the two models shows. Where crash is not set, the shared power falling to 0
    // makes the same switch.
    const bool spin = power > kSpinningModelPower && !crash;
    if (spinning) spinning->SetActive(spin);
    if (auto* still = mainModel.get()) still->SetActive(!spin);
}

}  // namespace Tolvik::VavodIdudazore
