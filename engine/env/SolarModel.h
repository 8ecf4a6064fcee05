// SPDX-License-Identifier: MIT
#pragma once
// Where the sun stands for a date and a time of day, reduced to the two values
// the rest of the program reads: the solar time and the day and night switch.
//
// The model: the clock's time of day is local solar time (the sun is highest
// at 12:00, so no longitude is needed); the sun's declination on day N of the
// year is -23.44 deg * cos(360 deg / 365 * (N + 10)); its elevation e follows
// sin e = sin(lat) sin(decl) + cos(lat) cos(decl) cos(15 deg * (hours - 12)).
// The solar time is (sin e + 1) / 2: 0 with the sun straight below, 0.5 on the
// horizon, 1 straight overhead; it is lower at night. It is day while the
// solar time is above the day and night switch (default 0.5, the horizon).
// Accurate to a few minutes of sunrise, which is all a sky needs.

namespace engine::env {

// Sunrise and sunset in hours of the day, where the solar time crosses the
// day and night switch. A day without night gives 0 and 24; a day without
// daylight (polar night) gives 24 and 24, so `sunrise < h < sunset` is the day
// test in every case.
struct Daylight {
    double sunriseHours = 6;
    double sunsetHours = 18;
};

class SolarModel {
public:
    static constexpr double kDefaultLatitudeDegrees = 30;
    static constexpr double kDefaultDayNightSwitch = 0.5;

    double LatitudeDegrees() const { return latitude_; }
    // Accepts -90..90 (north positive); anything else is refused (false).
    bool SetLatitudeDegrees(double degrees);

    double DayNightSwitch() const { return switch_; }
    // Accepts 0..1; anything else is refused (false).
    bool SetDayNightSwitch(double solarTime);

    // Solar time (0..1) on zero-based day `dayOfYear` at `hours` (0..24).
    double SolarTime(int dayOfYear, double hours) const;
    bool IsDay(int dayOfYear, double hours) const {
        return SolarTime(dayOfYear, hours) > switch_;
    }
    Daylight DaylightOn(int dayOfYear) const;

    static double DeclinationDegrees(int dayOfYear);

private:
    double latitude_ = kDefaultLatitudeDegrees;
    double switch_ = kDefaultDayNightSwitch;
};

}  // namespace engine::env
