// SPDX-License-Identifier: MIT
#pragma once
// The value a control, binding or action produces: a scalar (button or axis)
// or a 2-float vector. Scalars live in `v.x`; `v.y` is 0 for them.

#include <cmath>

#include "engine/math/Vector.h"

namespace engine::input {

enum class ValueType { Scalar, Vector2 };

struct InputValue {
    ValueType type = ValueType::Scalar;
    Vector2 v;

    static constexpr InputValue Scalar(float x) { return {ValueType::Scalar, {x, 0}}; }
    static constexpr InputValue Vector(Vector2 value) { return {ValueType::Vector2, value}; }

    // How far the value is from rest: |x| for scalars, the length for vectors.
    float Magnitude() const { return type == ValueType::Scalar ? std::fabs(v.x) : v.Magnitude(); }
    constexpr bool operator==(const InputValue&) const = default;
};

// Actuation at or above which a button-like control or action counts as held.
inline constexpr float kDefaultPressPoint = 0.5f;

}  // namespace engine::input
