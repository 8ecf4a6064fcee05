// SPDX-License-Identifier: MIT
#pragma once
// A processor that shapes a value on its way from a control (or composite, or
// action) to the reader. Written in the action files as objects:
//   {"type": "deadzone", "min": 0.125, "max": 0.925}
//       scalars: |v| below min reads 0, above max reads 1, rescaled between,
//       sign kept; vectors: the same on the length, direction kept.
//   {"type": "scale", "factor": 0.5}  or  {"type": "scale", "x": 2, "y": 1}
//   {"type": "invert"}  or, for vectors, {"type": "invert", "x": true, "y": false}
//   {"type": "clamp", "min": -0.3, "max": 0.3}  (vectors: each component)

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/input/InputValue.h"

namespace engine::input {

class InputProcessor {
  public:
    enum class Kind { Deadzone, Scale, Invert, Clamp };

    static InputProcessor Deadzone(float min, float max) {
        return {Kind::Deadzone, min, max, {1, 1}};
    }
    static InputProcessor Scale(Vector2 factor) { return {Kind::Scale, 0, 0, factor}; }
    static InputProcessor Invert(bool x = true, bool y = true) {
        return {Kind::Invert, 0, 0, {x ? -1.0f : 1.0f, y ? -1.0f : 1.0f}};
    }
    static InputProcessor Clamp(float min, float max) { return {Kind::Clamp, min, max, {1, 1}}; }

    // Reads one processor object; none with `error` set for an unknown type,
    // a parameter of the wrong type, or min > max.
    static std::optional<InputProcessor> FromJson(const nlohmann::ordered_json& json,
                                                  std::string& error);

    InputValue Apply(InputValue value) const;
    Kind kind() const { return kind_; }

  private:
    InputProcessor(Kind kind, float min, float max, Vector2 factor)
        : kind_(kind), min_(min), max_(max), factor_(factor) {}

    Kind kind_;
    float min_, max_;
    Vector2 factor_;  // scale factors, or -1 / 1 per inverted component
};

}  // namespace engine::input
