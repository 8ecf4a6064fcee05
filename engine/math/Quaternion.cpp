// SPDX-License-Identifier: MIT
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Builds, converts and blends rotations held as quaternions. Blending goes through SlerpUnclamped,
// which Slerp and RotateTowards call with a limited t and which hands nearly equal inputs to Lerp.
// Results are mostly renormalised so rounding error doesn't build up, and degenerate input such as
// a zero axis falls back to the identity. A quaternion and its negation are the same rotation,
// which is why several functions check the sign of a dot product.
constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    // fmod keeps the sign, so -90 becomes 270. A tiny negative angle can round up to exactly 360
    // here, which the next line turns into 0.
    if (a < 0) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}
}  // namespace

Quaternion Quaternion::Euler(Vector3 d) {
    Quaternion qx = AngleAxis(d.x, Vector3::Right());
    Quaternion qy = AngleAxis(d.y, Vector3::Up());
    Quaternion qz = AngleAxis(d.z, Vector3::Forward());
    // The rightmost factor acts on a vector first, which gives the z, x, y order.
    return (qy * qx * qz).Normalized();
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() < 1e-12f) return Identity();
    // Quaternions store half the angle: 90 degrees about y gives roughly (0, 0.707, 0, 0.707).
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

// Holds for unit quaternions; the length isn't checked or corrected here.
Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w (q x v) + 2 q x (q x v)
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix of q = qy * qx * qz; read x from m12 = -sin(x).
    Quaternion q = Normalized();
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);  // row 1, column 2
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ax, ay, az;
    if (std::fabs(sx) < 0.99999f) {
        ax = std::asin(sx);
        // m02 and m22 are sin(y) and cos(y), both scaled by cos(x). The factor cancels in atan2 as
        // long as it isn't near zero, hence the test above. m10 and m11 do the same for z.
        float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Gimbal lock: pitch is +-90; put the whole turn into y.
        ax = sx > 0 ? 1.5707963267948966f : -1.5707963267948966f;
        float m01 = 2.0f * (q.x * q.y - q.w * q.z);
        float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        // Near the poles just y - z (pitch +90) or y + z (pitch -90) can be recovered. Euler(90,
        // 30, 10) reads back as (90, 20, 0), which is the same rotation.
        ay = std::atan2(m01 * (sx > 0 ? 1.0f : -1.0f), m00);
        az = 0;
    }
    return {Wrap360(ax * kRad2Deg), Wrap360(ay * kRad2Deg), Wrap360(az * kRad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() < 1e-12f) return Identity();
    Vector3 r = Vector3::Cross(up, f);
    // A zero `up` also ends up here, as its cross product is zero.
    if (r.SqrMagnitude() < 1e-10f) {
        // Forward parallel to up: keep the right axis as near world +x as the
        // forward allows, so looking straight up or down is the limit of
        // pitching up or down from +z (no sudden half turn about y). Along
        // the x axis itself, take the right axis a yaw turn would give.
        r = Vector3::ProjectOnPlane(Vector3::Right(), f);
        if (r.SqrMagnitude() < 1e-6f) r = Vector3::Cross(Vector3::Up(), f);
    }
    r = r.Normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times one quaternion component, picked so that it isn't close to
    // zero. No rotation has trace 3, so s = 4 and w = 1; a half turn about y has trace -1 and
    // takes the m11 branch with y = 1.
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return Identity();
    // Opposite vectors have no unique turning axis and the general formula would give almost zero
    // length. Use an axis perpendicular to a, crossing with up when a lies along x.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), so normalising yields the
    // half-angle form without trigonometry. At 90 degrees both are 1 and become 0.707.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    // Angles under roughly 0.16 degrees read as 0, so RotateTowards snaps to its target from
    // there.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // Flip one input so the blend takes the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // sin(th) is close to zero for nearly equal inputs and the division below would lose
    // precision.
    if (d > 0.9995f) return Lerp(a, b, t);
    float th = std::acos(std::min(d, 1.0f));
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                      a.w * wa + b.w * wb}
        .Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

// t isn't limited here; SlerpUnclamped relies on that for values outside 0 to 1.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-6f) return to;
    // Turning 30 of 90 degrees gives t = 1/3. The cap at 1 prevents overshoot, while a negative
    // maxDegrees turns away from the target.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine
