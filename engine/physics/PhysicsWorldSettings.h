// SPDX-License-Identifier: MIT
#pragma once
// How a physics world is made. Plain data.

#include "engine/math/Vector.h"

namespace engine::physics {

struct PhysicsWorldSettings {
    // m/s², world axes.
    Vector3 gravity{0, -9.81f, 0};
    // False: a query-only world. Colliders and bodies join and rays and casts
    // work, kinematic colliders and bodies follow their transforms (synced
    // before each query), but nothing is simulated and no trigger reports.
    // The dedicated server makes its world so (nothing of it is in the
    // server's frame until someone casts a ray).
    bool simulate = true;
    // What QueryTriggerInteraction::UseGlobal means.
    bool queriesHitTriggers = true;
};

}  // namespace engine::physics
