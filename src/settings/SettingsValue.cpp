// SPDX-License-Identifier: MIT
#include "src/settings/SettingsValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace Velmara3D::UI::Settings {
namespace {

// Turns setting text into an int, float or bool, and floats back into text. Each parser trims
// spaces and tabs and then requires the whole remainder to match, so 12px gives nullopt rather
// than 12. Floats are read as doubles by ParseInvariant and narrowed afterwards.
std::string_view Trim(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

std::optional<double> ParseInvariant(std::string_view t) {
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return std::nullopt;
    // from_chars would accept words such as inf and nan, so they are filtered out here. A comma
    // fails too, which sends the caller to its second attempt.
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == 'e' ||
              c == 'E'))
            return std::nullopt;
    double d = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

}  // namespace

std::optional<int> ParseSettingInt(std::string_view text) {
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return v;
}

std::optional<float> ParseSettingFloat(std::string_view text) {
    std::string_view t = Trim(text);
    auto d = ParseInvariant(t);
    // Only a single comma without a dot counts as a decimal mark: 0,5 becomes 0.5, while 1,234.5
    // and 1,2,3 are refused.
    if (!d && std::count(t.begin(), t.end(), ',') == 1 && t.find('.') == std::string_view::npos) {
        std::string comma(t);
        std::replace(comma.begin(), comma.end(), ',', '.');
        d = ParseInvariant(comma);
    }
    if (!d) return std::nullopt;
    float f = static_cast<float>(*d);
    // A finite double can exceed the float range, as 1e39 does, so the check is repeated after
    // narrowing.
    if (!std::isfinite(f)) return std::nullopt;
    return f;
}

std::optional<bool> ParseSettingBool(std::string_view text) {
    std::string t(Trim(text));
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t == "true") return true;
    if (t == "false") return false;
    return std::nullopt;
}

std::string FormatSettingFloat(float v) {
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // 0.1f becomes 0.1.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : "0";
}

}  // namespace Velmara3D::UI::Settings
