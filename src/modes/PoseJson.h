// SPDX-License-Identifier: MIT
#pragma once
// The text forms in which modes keep a position or a rotation in their saved
// state: a JSON object {"x","y","z"} (and "w" for a rotation), keys in that
// order. The readers throw on text that is not such an object; the modes'
// restore catches it and keeps its defaults.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Velmara3D::Modes {

inline std::string VectorJson(engine::Vector3 v) {
    return nlohmann::ordered_json{{"x", v.x}, {"y", v.y}, {"z", v.z}}.dump();
}
inline std::string RotationJson(engine::Quaternion q) {
    return nlohmann::ordered_json{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}.dump();
}
inline engine::Vector3 ReadVector(const std::string& text) {
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text);
    return {j.at("x").get<float>(), j.at("y").get<float>(), j.at("z").get<float>()};
}
inline engine::Quaternion ReadRotation(const std::string& text) {
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text);
    return engine::Quaternion{j.at("x").get<float>(), j.at("y").get<float>(), j.at("z").get<float>(),
                              j.at("w").get<float>()};
}

}  // namespace Velmara3D::Modes
