// SPDX-License-Identifier: MIT
#pragma once
// A rotor's crash sensor: a trigger around the propeller. Anything that
// enters it, except the drone's own colliders, marks `targetRotor` crashed
// on the owner's copy (other peers never change `crash`). Sits on an object
// with a trigger collider below the drone. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine::physics {
class Collider;
}

namespace Tolvik::VavodIdudazore {

class Rotor;

class MotorCrash : public engine::Component {
  public:
    engine::Ref<Rotor> targetRotor;
    // The drone's root object: colliders at or below it are its own.
    engine::Ref<engine::Object> droneRoot;

    void OnTriggerEnter(engine::physics::Collider& other);
    void Awake() override;

  private:
    engine::Subscription subscription_;
};

}  // namespace Tolvik::VavodIdudazore
