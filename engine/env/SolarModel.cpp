// SPDX-License-Identifier: MIT
#include "engine/env/SolarModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::env {
namespace {

// Computes the sun's height from latitude, day and hour, and solves the same formula backwards for
// sunrise and sunset. Both directions share the declination and the switch, so they must change
// together or the clock's pace would part from its day test.
constexpr double kDegToRad = std::numbers::pi / 180;
constexpr double kRadToDeg = 180 / std::numbers::pi;
constexpr double kAxialTiltDegrees = 23.44;

}  // namespace

bool SolarModel::SetLatitudeDegrees(double degrees) {
    if (!(degrees >= -90 && degrees <= 90)) return false;
    latitude_ = degrees;
    return true;
}

bool SolarModel::SetDayNightSwitch(double solarTime) {
    if (!(solarTime >= 0 && solarTime <= 1)) return false;
    switch_ = solarTime;
    return true;
}

double SolarModel::DeclinationDegrees(int dayOfYear) {
    // The offset of 10 puts the lowest value, -23.44, at day 355, which is 22 December in a common
    // year.
    return -kAxialTiltDegrees * std::cos(2 * std::numbers::pi / 365 * (dayOfYear + 10));
}

double SolarModel::SolarTime(int dayOfYear, double hours) const {
    double lat = latitude_ * kDegToRad;
    double decl = DeclinationDegrees(dayOfYear) * kDegToRad;
    double hourAngle = 15 * (hours - 12) * kDegToRad;
    double sinElevation =
        std::sin(lat) * std::sin(decl) + std::cos(lat) * std::cos(decl) * std::cos(hourAngle);
    // Rounding can push the sine slightly past 1 or -1.
    return std::clamp((sinElevation + 1) / 2, 0.0, 1.0);
}

Daylight SolarModel::DaylightOn(int dayOfYear) const {
    double lat = latitude_ * kDegToRad;
    double decl = DeclinationDegrees(dayOfYear) * kDegToRad;
    // Undoes the scaling in SolarTime: a switch of 0.5 gives a sine of 0.
    double sinThreshold = 2 * switch_ - 1;
    double denominator = std::cos(lat) * std::cos(decl);
    double numerator = sinThreshold - std::sin(lat) * std::sin(decl);
    // At a pole cos(lat) is 0: the sun's elevation is the same all day.
    if (std::abs(denominator) < 1e-12) {
        return numerator < 0 ? Daylight{0, 24} : Daylight{24, 24};
    }
    double cosHalfDay = numerator / denominator;
    // These two exits also keep acos within its domain.
    if (cosHalfDay <= -1) return {0, 24};
    if (cosHalfDay >= 1) return {24, 24};
    // At latitude 30 in late June the cosine is about -0.25, so half a day is 6.97 hours: sunrise
    // 5.03, sunset 18.97.
    double halfDayHours = std::acos(cosHalfDay) * kRadToDeg / 15;
    return {12 - halfDayHours, 12 + halfDayHours};
}

}  // namespace engine::env
