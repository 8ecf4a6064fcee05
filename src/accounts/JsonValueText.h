// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Velmara3D::AccountManagement {

// The text of `object[key]` as the web API's answers are read: a string as it
// is, a number as its digits, true/false as words, null as empty text.
// Nothing when `object` is not an object, the key is missing, or the value is
// an array or object.
std::optional<std::string> JsonValueText(const nlohmann::json& object, std::string_view key);

}  // namespace Velmara3D::AccountManagement
