// SPDX-License-Identifier: MIT
#include "engine/input/InputProcessor.h"

#include <algorithm>
#include <cmath>

namespace engine::input {
namespace {

using Json = nlohmann::ordered_json;

// Parses processor objects from the action files and applies them to input values. FromJson starts
// from defaults chosen by type, overwrites them with the keys that are present and passes the
// result to a factory function. Apply then switches on the stored kind and changes its own copy of
// the value. A missing key keeps its default, while one of the wrong type rejects the whole
// processor.
constexpr float kDefaultDeadzoneMin = 0.125f;
constexpr float kDefaultDeadzoneMax = 0.925f;

// Leaves `out` alone when the key is missing, so the caller's starting value acts as the default
// and the result is still true.
bool ReadNumber(const Json& json, const char* key, float& out, std::string& error) {
    if (!json.contains(key)) return true;
    if (!json[key].is_number()) {
        error = std::string("processor parameter \"") + key + "\" is not a number";
        return false;
    }
    out = json[key].get<float>();
    return true;
}

bool ReadFlag(const Json& json, const char* key, bool& out, std::string& error) {
    if (!json.contains(key)) return true;
    if (!json[key].is_boolean()) {
        error = std::string("processor parameter \"") + key + "\" is not true or false";
        return false;
    }
    out = json[key].get<bool>();
    return true;
}

// Rescales min..max to 0..1: with 0.125 and 0.925, a magnitude of 0.525 gives 0.4 / 0.8 = 0.5.
float DeadzoneMagnitude(float magnitude, float min, float max) {
    if (magnitude < min) return 0;
    // Testing max <= min keeps the division below from dividing by zero; equal limits act as a
    // step from 0 to 1.
    if (magnitude >= max || max <= min) return 1;
    return (magnitude - min) / (max - min);
}

}  // namespace

std::optional<InputProcessor> InputProcessor::FromJson(const Json& json, std::string& error) {
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        error = "a processor must be an object with a \"type\" text";
        return std::nullopt;
    }
    std::string type = json["type"].get<std::string>();
    if (type == "deadzone" || type == "clamp") {
        bool deadzone = type == "deadzone";
        float min = deadzone ? kDefaultDeadzoneMin : -1.0f,
              max = deadzone ? kDefaultDeadzoneMax : 1.0f;
        if (!ReadNumber(json, "min", min, error) || !ReadNumber(json, "max", max, error))
            return std::nullopt;
        // Defaults take part in this check: a deadzone that sets only "min" to 0.95 fails against
        // the default max of 0.925.
        if (min > max) {
            error = "processor \"" + type + "\" has min above max";
            return std::nullopt;
        }
        return deadzone ? Deadzone(min, max) : Clamp(min, max);
    }
    if (type == "scale") {
        float factor = 1, x = 1, y = 1;
        if (!ReadNumber(json, "factor", factor, error)) return std::nullopt;
        // The factor fills both components first, so "x" or "y" can replace just one: factor 2
        // with y 1 gives (2, 1).
        x = y = factor;
        if (!ReadNumber(json, "x", x, error) || !ReadNumber(json, "y", y, error))
            return std::nullopt;
        return Scale({x, y});
    }
    if (type == "invert") {
        bool x = true, y = true;
        if (!ReadFlag(json, "x", x, error) || !ReadFlag(json, "y", y, error)) return std::nullopt;
        return Invert(x, y);
    }
    error = "unknown processor \"" + type + "\"";
    return std::nullopt;
}

InputValue InputProcessor::Apply(InputValue value) const {
    bool scalar = value.type == ValueType::Scalar;
    switch (kind_) {
        case Kind::Deadzone: {
            float magnitude = value.Magnitude();
            // A zero value has to leave here, before the division by magnitude.
            if (magnitude <= 0) return value;
            float shaped = DeadzoneMagnitude(magnitude, min_, max_);
            // Multiplying by the ratio changes the length and keeps sign and direction: under the
            // default limits, -0.525 is scaled by 0.5 / 0.525 to -0.5.
            value.v = value.v * (shaped / magnitude);
            return value;
        }
        case Kind::Scale:
        case Kind::Invert:
            value.v = Vector2::Scale(value.v, factor_);
            if (scalar) value.v.y = 0;
            return value;
        case Kind::Clamp:
            value.v.x = std::clamp(value.v.x, min_, max_);
            // A scalar's y is left out, since a range without 0, such as 0.2 to 1, would turn its
            // unused 0 into 0.2.
            if (!scalar) value.v.y = std::clamp(value.v.y, min_, max_);
            return value;
    }
    return value;
}

}  // namespace engine::input
