// SPDX-License-Identifier: MIT
#pragma once
// A 4x4 float matrix stored column by column (the layout GL takes), acting on
// column vectors: p' = M * p. Built from the engine's left-handed, y-up
// transforms; Perspective maps a left-handed view space (camera looking
// along +z) straight to GL's clip space, so no axis is flipped anywhere.

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine::render {

struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    const float* data() const { return m.data(); }

    Matrix4 operator*(const Matrix4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;      // with the perspective divide
    Vector3 MultiplyDirection(Vector3 d) const;  // upper 3x3 only
    Vector4 Multiply(Vector4 v) const;

    static Matrix4 Identity() { return {}; }
    static Matrix4 Translate(Vector3 t);
    static Matrix4 Scale(Vector3 s);
    static Matrix4 Rotate(Quaternion q);
    // Translate * Rotate * Scale.
    static Matrix4 TRS(Vector3 t, Quaternion q, Vector3 s);
    // The inverse of a rigid placement (rotation and translation only): the
    // view matrix of a camera at `position` turned by `rotation`.
    static Matrix4 View(Vector3 position, Quaternion rotation);
    // Vertical field of view in degrees, width / height, clip distances > 0.
    static Matrix4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    // Maps x in [left, right] and y in [bottom, top] to -1..1, z kept at 0.
    static Matrix4 Ortho(float left, float right, float bottom, float top);
};

}  // namespace engine::render
