// SPDX-License-Identifier: MIT
#pragma once
// The one place where the engine's axes meet Bullet's. The engine is
// left-handed (+z forward), Bullet right-handed; the two differ by a mirror of
// the z axis, M = diag(1, 1, -1). Points and plain vectors (positions,
// velocities, forces, normals) map by M. Rotations map by M R M, which for a
// quaternion negates x and y. Angular vectors (angular velocity, torque) are
// pseudo-vectors and map by -M: x and y negate, z stays. Internal to
// engine/physics.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine::physics::bt {

inline btVector3 Point(Vector3 v) { return btVector3(v.x, v.y, -v.z); }
inline Vector3 Point(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(-v.z())};
}
inline btVector3 Angular(Vector3 v) { return btVector3(-v.x, -v.y, v.z); }
inline Vector3 Angular(const btVector3& v) {
    return {static_cast<float>(-v.x()), static_cast<float>(-v.y()), static_cast<float>(v.z())};
}
inline btQuaternion Rotation(Quaternion q) { return btQuaternion(-q.x, -q.y, q.z, q.w); }
inline Quaternion Rotation(const btQuaternion& q) {
    return Quaternion{static_cast<float>(-q.x()), static_cast<float>(-q.y()),
                      static_cast<float>(q.z()), static_cast<float>(q.w())}
        .Normalized();
}
inline btTransform Pose(Vector3 position, Quaternion rotation) {
    return btTransform(Rotation(rotation), Point(position));
}
// Half extents are lengths along local axes: the mirror leaves them alone.
inline btVector3 Extents(Vector3 v) { return btVector3(v.x, v.y, v.z); }

}  // namespace engine::physics::bt
