// SPDX-License-Identifier: MIT
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace engine::physics {

// Both accessors read through the collider on each call, so a default hit, with no collider,
// answers null.
Object* RaycastHit::object() const { return collider ? collider->gameObject() : nullptr; }

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace engine::physics
