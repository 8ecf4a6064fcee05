// SPDX-License-Identifier: MIT
#pragma once
// Unit quaternions for rotations. Euler angles are in degrees and applied
// about z first, then x, then y (q = qy * qx * qz); reading them back gives
// values in [0, 360).

#include "engine/math/Vector.h"

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation whose forward (+z) points along `forward` and whose up is as near
    // `up` as possible. A zero forward gives the identity. A forward parallel to
    // `up` keeps the forward and keeps the right axis as near +x as it can:
    // straight up is Euler(270, 0, 0), straight down Euler(90, 0, 0).
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    Quaternion Normalized() const;
    // Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const;

    Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const;
};

}  // namespace engine
