// SPDX-License-Identifier: MIT
#pragma once
// What a query takes in: the layers, the trigger handling, and optionally one
// rigid body (all its colliders) and one collider to leave out, so that a
// character's casts do not find its own capsule. Converts from a bare layer
// mask, so `world.Raycast(o, d, 4, mask)` reads naturally.

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/QueryTriggerInteraction.h"

namespace engine::physics {

class Collider;
class Rigidbody;

struct QueryFilter {
    LayerMask layerMask = kDefaultRaycastLayers;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    const Rigidbody* ignoreBody = nullptr;
    const Collider* ignoreCollider = nullptr;

    QueryFilter() = default;
    QueryFilter(LayerMask mask,
                QueryTriggerInteraction t = QueryTriggerInteraction::UseGlobal)  // NOLINT
        : layerMask(mask), triggers(t) {}
};

}  // namespace engine::physics
