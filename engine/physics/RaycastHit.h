// SPDX-License-Identifier: MIT
#pragma once
// One hit of a ray or a sweep. The collider pointer is valid in the frame of
// the query (until the collider is destroyed); code that keeps a hit across
// frames keeps a Ref to the collider instead.

#include "engine/math/Vector.h"

namespace engine {
class Object;
}

namespace engine::physics {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    // World point of contact and the surface normal there (unit length,
    // pointing back toward the query). For a sweep, the point where the swept
    // shape first touches.
    Vector3 point;
    Vector3 normal;
    // Metres from the origin along the direction: for a sweep, how far the
    // shape travelled before it touched.
    float distance = 0;

    // The collider's object, and the rigid body it belongs to (or null).
    Object* object() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine::physics
