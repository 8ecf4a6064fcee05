// SPDX-License-Identifier: MIT
#include "src/drone/MotorCrash.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "src/drone/Rotor.h"

namespace Tolvik::VavodIdudazore {

namespace {

// Walks up the parents, starting with the object itself. A null root matches nothing, so the
// result is then false.
bool IsAtOrBelow(engine::Object* o, engine::Object* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

}  // namespace

void MotorCrash::Awake() {
    // A repeated Awake must not subscribe twice.
    if (subscription_) return;
    if (auto* trigger = GetComponent<engine::physics::Collider>())
        subscription_ = trigger->onTriggerEnter.Subscribe([this](engine::physics::Collider& other) { OnTriggerEnter(other); });
}

void MotorCrash::OnTriggerEnter(engine::physics::Collider& other) {
    Rotor* r = targetRotor.get();
    if (!r || !r->IsOwnerCopy()) return;
    // The drone's own body, guards and parts touch each other all the time.
    if (IsAtOrBelow(other.gameObject(), droneRoot.get())) return;
    auto* own = GetComponent<engine::physics::Collider>();
    // Catches parts that share the rigid body but sit outside droneRoot. The null check keeps two
    // colliders without a body from counting as the same drone.
    if (own && own->attachedRigidbody() && other.attachedRigidbody() == own->attachedRigidbody()) return;
    // Leaving the trigger does not clear the flag.
    r->crash = true;
}

}  // namespace Tolvik::VavodIdudazore
