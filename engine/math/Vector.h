// SPDX-License-Identifier: MIT
#pragma once
// Small value types of the engine's math: 2-, 3- and 4-float vectors.
// Left-handed, y up, +z forward, +x right.

#include <cmath>

namespace engine {

// Arithmetic, length, interpolation and angle helpers on plain float components, with no state
// beyond the fields themselves. Binary operators and the static helpers return new values, while
// the compound assignments change the vector in place and return it for chaining. Normalized and
// Distance go through Magnitude, and the projection and angle helpers build on Dot and
// SqrMagnitude. Functions that need a square root or arc cosine are not constexpr, so constant
// expressions are limited to the others.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison per component with no tolerance: results that differ by rounding are
    // unequal, and a NaN component makes a vector unequal even to itself.
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, so compare it with a squared distance: (3, 4) gives 25, to be tested
    // against 5 * 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float m = Magnitude();
        // At a length of 1e-5 or less the result is zero, which avoids dividing by zero, so
        // callers can't assume length 1. (3, 4) has length 5 and gives (0.6, 0.8).
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 converts silently wherever a Vector3 is expected, landing in the
    // z = 0 plane.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 xy() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping a and b negates the result. Right() crossed with Up() gives (0,
    // 0, 1), which is Forward().
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return LerpUnclamped(a, b, t);
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
        float sq = normal.SqrMagnitude();
        // A normal shorter than about 1e-6 defines no plane, so v comes back unchanged.
        if (sq < 1e-12f) return v;
        // Dividing by the squared length lets the normal have any length: v = (1, 2, 3) with
        // normal (0, 2, 0) has dot 4 and sq 4, giving (1, 0, 3).
        return v - normal * (Dot(v, normal) / sq);
    }
    // Unsigned angle between two vectors in degrees, 0 when either is zero.
    static float Angle(Vector3 a, Vector3 b) {
        float d = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        if (d < 1e-15f) return 0;
        float c = Dot(a, b) / d;
        // Rounding can push the cosine of parallel vectors slightly past 1 or -1, where acos would
        // return NaN.
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        // The factor is 180 / pi, so the result runs from 0 to 180 whichever vector comes first.
        return std::acos(c) * 57.29577951308232f;
    }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// Has no constructors, unlike the smaller vectors, so it stays an aggregate: omitted trailing
// values in a braced list become 0, w included.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

}  // namespace engine
