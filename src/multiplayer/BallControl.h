// SPDX-License-Identifier: MIT
#pragma once
// Network test harness: a ball that its owner rolls with the keyboard. Each
// fixed step, on the peer that owns the object only, the ball's rigid body
// (on the same object) is pushed with the force (legacy axis "Horizontal",
// 0, legacy axis "Vertical") in newtons, world axes. Other peers leave it to
// the physics. A networked component; main thread only.

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/replication/NetworkBehaviour.h"

namespace Velmara3D::Multiplayer {

class BallControl : public engine::net::NetworkBehaviour {
  public:
    // The body pushed; found on this object at start when not set.
    engine::Ref<engine::physics::Rigidbody> rigidbody;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace Velmara3D::Multiplayer
