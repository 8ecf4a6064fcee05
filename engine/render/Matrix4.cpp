// SPDX-License-Identifier: MIT
#include "engine/render/Matrix4.h"

#include <cmath>

namespace engine::render {

// Composes and applies 4x4 transforms. The builders start from the identity and overwrite just the
// cells they need, and a product a * b applies b first, then a. TRS places an object, View undoes
// a camera's placement, and Perspective or Ortho maps the outcome to clip space. Perspective
// leaves the view depth in w, so its points need the divide that MultiplyPoint does;
// MultiplyDirection skips both the divide and the translation.
Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
            r.at(row, col) = s;
        }
    return r;
}

Vector4 Matrix4::Multiply(Vector4 v) const {
    float in[4] = {v.x, v.y, v.z, v.w};
    float out[4];
    for (int row = 0; row < 4; ++row)
        out[row] =
            at(row, 0) * in[0] + at(row, 1) * in[1] + at(row, 2) * in[2] + at(row, 3) * in[3];
    return {out[0], out[1], out[2], out[3]};
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    Vector4 r = Multiply({p.x, p.y, p.z, 1});
    // A w of 0 would divide by zero, so x, y and z are then returned undivided.
    float w = r.w != 0 ? r.w : 1;
    return {r.x / w, r.y / w, r.z / w};
}

Vector3 Matrix4::MultiplyDirection(Vector3 d) const {
    return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z,
            at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
            at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

Matrix4 Matrix4::Translate(Vector3 t) {
    Matrix4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::Scale(Vector3 s) {
    Matrix4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

Matrix4 Matrix4::Rotate(Quaternion q) {
    // Columns are the images of the unit axes, which keeps this in step with
    // Quaternion's own vector rotation whatever its handedness convention.
    Vector3 x = q * Vector3::Right(), y = q * Vector3::Up(), z = q * Vector3::Forward();
    Matrix4 r;
    r.at(0, 0) = x.x, r.at(1, 0) = x.y, r.at(2, 0) = x.z;
    r.at(0, 1) = y.x, r.at(1, 1) = y.y, r.at(2, 1) = y.z;
    r.at(0, 2) = z.x, r.at(1, 2) = z.y, r.at(2, 2) = z.z;
    return r;
}

// Scaling the rotation's columns equals multiplying by Scale on the right, so the scale acts along
// the object's own axes before it is turned.
Matrix4 Matrix4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4 r = Rotate(q);
    float sc[3] = {s.x, s.y, s.z};
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) r.at(row, col) *= sc[col];
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::View(Vector3 position, Quaternion rotation) {
    Matrix4 rt = Rotate(rotation);
    Matrix4 r;  // transpose of the rotation, then the rotated, negated position
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) r.at(row, col) = rt.at(col, row);
    // The transpose inverts a pure rotation. The translation acts after it, so the position must
    // be turned into camera axes before it is negated.
    Vector3 t = r.MultiplyDirection(position);
    r.at(0, 3) = -t.x;
    r.at(1, 3) = -t.y;
    r.at(2, 3) = -t.z;
    return r;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fovYDegrees * 3.14159265f / 360.0f);
    Matrix4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // With near 1 and far 3 this row gives 2z - 3: z = 1 becomes -1 / 1 = -1 and z = 3 becomes 3 /
    // 3 = 1.
    r.at(2, 2) = (zFar + zNear) / (zFar - zNear);
    r.at(2, 3) = -2 * zFar * zNear / (zFar - zNear);
    r.at(3, 2) = 1;
    // Clears the identity's 1 so that w is exactly the view z.
    r.at(3, 3) = 0;
    return r;
}

Matrix4 Matrix4::Ortho(float left, float right, float bottom, float top) {
    Matrix4 r;
    r.at(0, 0) = 2 / (right - left);
    r.at(1, 1) = 2 / (top - bottom);
    r.at(2, 2) = 1;
    // For left 0 and right 800, x = 0 maps to -1 and x = 800 to 2 - 1 = 1.
    r.at(0, 3) = -(right + left) / (right - left);
    r.at(1, 3) = -(top + bottom) / (top - bottom);
    return r;
}

}  // namespace engine::render
