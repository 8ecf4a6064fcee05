// SPDX-License-Identifier: MIT
#pragma once
// A collider made of triangles (CollisionMesh), for static geometry and
// kinematic colliders without a body: a MeshCollider under a non-kinematic
// Rigidbody is left out of the body (with an error log line), since a
// triangle soup has no inside to give it mass. Rays and sweeps hit both sides
// of its triangles. Without a mesh it collides with nothing.

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/CollisionMesh.h"

namespace engine::physics {

class MeshCollider : public Collider {
  public:
    const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
    ColliderShape shape() const override;

  private:
    std::shared_ptr<const CollisionMesh> mesh_;
};

}  // namespace engine::physics
