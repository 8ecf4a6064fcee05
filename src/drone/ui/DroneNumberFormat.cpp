// SPDX-License-Identifier: MIT
#include "src/drone/ui/DroneNumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace Tolvik::VavodIdudazore {
namespace {

// Turns flight values into display text in two stages: a double is rounded, then std::to_chars
// writes it and the point is swapped for the culture's separator. ToPoint and FormatSpeed round to
// fewer places and end in FormatNumber, which drops trailing zeros; FormatPercent goes through
// FormatFixed, which keeps them. Flight time takes its own integer path. kMaxDecimals is also the
// last index of kPowersOfTen, so the two must change together.
constexpr int kMaxDecimals = 6;
constexpr double kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
// Larger times than this (about 68 years) show as this many seconds.
constexpr double kMaxFlightTimeSeconds = 2147483647.0;

int ClampDecimals(int decimals) { return std::clamp(decimals, 0, kMaxDecimals); }

// The digits in `text` with the culture's separator for the point.
std::string WithSeparator(std::string_view text, const NumberCulture& culture) {
    std::string out;
    out.reserve(text.size() + culture.decimalSeparator.size());
    for (char c : text) {
        if (c == '.')
            out += culture.decimalSeparator;
        else
            out += c;
    }
    return out;
}

std::string ToChars(double value, std::chars_format format, int precision) {
    // The largest double has 309 digits before the point; with a sign, the point and six decimals
    // that makes 317 characters.
    char buffer[400];
    // A negative precision asks for the shortest digits that read back as the same double;
    // otherwise exactly `precision` decimals are written.
    std::to_chars_result result = precision < 0 ? std::to_chars(buffer, buffer + sizeof buffer, value, format)
                                                : std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

}  // namespace

NumberCulture& NumberCulture::Current() {
    static NumberCulture current;
    return current;
}

double RoundHalfEven(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    // The clamp keeps the index inside the table. 2.25 to one decimal becomes 22.5, then 22, then
    // 2.2.
    const double scale = kPowersOfTen[ClampDecimals(decimals)];
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    return std::nearbyint(value * scale) / scale;
}

std::string FormatNumber(double value, const NumberCulture& culture) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "∞" : "-∞";
    // This also removes the noise of a widened float: 0.1f arrives as 0.100000001... and prints as
    // "0.1".
    value = RoundHalfEven(value, kMaxDecimals);
    if (value == 0) value = 0;  // no "-0"
    return WithSeparator(ToChars(value, std::chars_format::fixed, -1), culture);
}

std::string ToPoint(float value, const NumberCulture& culture) {
    const double v = value;
    // The size is tested before rounding, so 9.96 takes the one-decimal branch, rounds to 10 and
    // prints "10".
    return FormatNumber(RoundHalfEven(v, std::fabs(v) < 10 ? 1 : 0), culture);
}

std::string FormatSpeed(float value, const char* unit, const NumberCulture& culture) {
    return FormatNumber(RoundHalfEven(value, 1), culture) + (unit ? unit : "");
}

std::string FormatFlightTime(float seconds) {
    double s = std::isfinite(seconds) && seconds > 0 ? std::trunc(static_cast<double>(seconds)) : 0;
    // The cap must precede the cast, because converting a double outside the range of long long is
    // undefined.
    s = std::min(s, kMaxFlightTimeSeconds);
    const long long whole = static_cast<long long>(s);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%02lld'%02lld\"", whole / 60, whole % 60);
    return buffer;
}

std::string FormatFixed(double value, int decimals, const NumberCulture& culture) {
    if (!std::isfinite(value)) return FormatNumber(value, culture);
    decimals = ClampDecimals(decimals);
    const double scale = kPowersOfTen[decimals];
    // 0.125 to two decimals gives 0.13 here, where RoundHalfEven gives 0.12.
    double rounded = std::round(value * scale) / scale;  // halves away from zero
    if (rounded == 0) rounded = 0;
    return WithSeparator(ToChars(rounded, std::chars_format::fixed, decimals), culture);
}

std::string FormatPercent(float fraction, const NumberCulture& culture) {
    return FormatFixed(static_cast<double>(fraction) * 100, 1, culture) + culture.percentSuffix;
}

}  // namespace Tolvik::VavodIdudazore
