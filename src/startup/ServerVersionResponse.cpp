// SPDX-License-Identifier: MIT
#include "src/startup/ServerVersionResponse.h"

#include <nlohmann/json.hpp>

namespace Velmara3D::UI::LoadingScenes {
namespace {

// Parses the update record and reports bad input as none. The parser is told to return a discarded
// value on a syntax error, which then fails the object test. ReadField returns false only for a
// present value of the wrong type; null reads like a missing key and leaves `out` untouched.
bool ReadField(const nlohmann::json& json, const char* key, std::string& out) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::optional<ServerVersionResponse> ServerVersionResponse::Parse(std::string_view body) {
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    ServerVersionResponse record;
    if (!ReadField(json, "latest", record.latest) || !ReadField(json, "min", record.min) ||
        !ReadField(json, "description", record.description))
        return std::nullopt;
    return record;
}

}  // namespace Velmara3D::UI::LoadingScenes
