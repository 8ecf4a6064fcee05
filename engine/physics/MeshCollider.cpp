// SPDX-License-Identifier: MIT
#include "engine/physics/MeshCollider.h"

namespace engine::physics {

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    // Compares pointers, not contents: another mesh object with equal triangles still causes a
    // rebuild, while the same pointer never does.
    if (mesh_ == mesh) return;
    mesh_ = std::move(mesh);
    ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.center = center();
    s.mesh = mesh_;
    return s;
}

}  // namespace engine::physics
