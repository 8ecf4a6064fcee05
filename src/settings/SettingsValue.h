// SPDX-License-Identifier: MIT
#pragma once
// How setting values are read from and written to their text form. Numbers are
// written in the invariant form ("0.5"); reading takes the invariant form and,
// failing that, a decimal comma, so files written with either keep their values.
// Anything else, and non-finite numbers, do not parse.

#include <optional>
#include <string>
#include <string_view>

namespace Velmara3D::UI::Settings {

std::optional<int> ParseSettingInt(std::string_view text);
std::optional<float> ParseSettingFloat(std::string_view text);
std::optional<bool> ParseSettingBool(std::string_view text);  // "true"/"false", any case
std::string FormatSettingFloat(float v);

}  // namespace Velmara3D::UI::Settings
