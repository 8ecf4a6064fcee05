// SPDX-License-Identifier: MIT
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine::physics {

namespace {

// Bullet keeps a margin around convex shapes; thin boxes get a smaller one so
// that the margin never exceeds the shape.
constexpr float kConvexMargin = 0.04f;
constexpr float kMeshMargin = 0.01f;
// Floor for scaled sizes, so that a size or scale of zero still gives Bullet a shape with some
// extent.
constexpr float kMinimumSize = 1e-4f;

float MaxOf(float a, float b) { return a > b ? a : b; }

}  // namespace

// Returns null when there is nothing to collide with. For a mesh, `triangles` receives the data
// that the returned shape points into without owning, so the caller must keep it at least as long
// as the shape. For the other kinds it comes back empty.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& d, Vector3 s,
                                            std::unique_ptr<btTriangleMesh>& triangles) {
    triangles.reset();
    switch (d.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 h{std::max(kMinimumSize, d.halfExtents.x * s.x),
                      std::max(kMinimumSize, d.halfExtents.y * s.y),
                      std::max(kMinimumSize, d.halfExtents.z * s.z)};
            // Half extents of 0.5 take the full 0.04 margin; a plate with a half thickness of 0.05
            // gets 0.025.
            auto box = std::make_unique<btBoxShape>(bt::Extents(h));
            // Setting the margin keeps the outer size.
            box->setMargin(std::min(kConvexMargin, 0.5f * std::min({h.x, h.y, h.z})));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(
                std::max(kMinimumSize, d.radius * MaxOf(s.x, MaxOf(s.y, s.z))));
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(d.direction, 0, 2);
            const float along = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
            const float across = axis == 0 ? MaxOf(s.y, s.z) : (axis == 1 ? MaxOf(s.x, s.z) : MaxOf(s.x, s.y));
            const float r = std::max(kMinimumSize, d.radius * across);
            // Bullet measures a capsule between its cap centres, while d.height includes the caps:
            // radius 0.5 and height 2 at scale 1 leave 2 - 2 * 0.5 = 1. A height shorter than the
            // two caps gives 0, which collides as a sphere.
            const float cylinder = std::max(0.0f, d.height * along - 2 * r);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
        case ColliderShape::Kind::Mesh: {
            if (!d.mesh || d.mesh->indices.size() < 3) return nullptr;
            const auto& m = *d.mesh;
            triangles = std::make_unique<btTriangleMesh>(true, false);
            auto corner = [&](uint32_t i) {
                // The centre is in unscaled local space, so it is subtracted before the scale is
                // applied.
                return bt::Point(Vector3::Scale(m.positions[i] - d.center, s));
            };
            int count = 0;
            for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
                const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
                // One bad index drops only its own triangle; the rest of the mesh is still built.
                if (a >= m.positions.size() || b >= m.positions.size() || c >= m.positions.size())
                    continue;
                triangles->addTriangle(corner(a), corner(b), corner(c), false);
                ++count;
            }
            if (count == 0) {
                triangles.reset();
                return nullptr;
            }
            // The last flag builds the search tree at once from the triangles present, so they
            // must all be added before this line.
            auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true, true);
            shape->setMargin(kMeshMargin);
            return shape;
        }
    }
    return nullptr;
}

}  // namespace engine::physics
