// SPDX-License-Identifier: MIT
#pragma once
// The sky's calendar and clock: the date, the time of day, whether the clock
// runs, how fast it runs by day and by night, and the sun derived from them.
//
// Speed: with both length factors at 1 a whole day of 24 hours passes in
// DayCycleMinutes() real minutes (1440 runs with real time; a clock speed
// multiplier m is a cycle of 1440 / m minutes). While it is day (the solar
// time above the day and night switch) the clock runs at the pace of a cycle
// of DayCycleMinutes() * DayLengthFactor() minutes, at night at that of
// DayCycleMinutes() * NightLengthFactor(): a factor of 2 makes that part of
// the day last twice as long. A tick that crosses sunrise or sunset switches
// pace exactly there. At midnight the date moves to the next day, month and
// year (leap years included).
//
// Setters check their input: a refused value returns false and changes
// nothing; a value equal to the present one returns true and raises nothing.
// Owned by SkyTimeWeather; main thread only.

#include "engine/env/CallbackList.h"
#include "engine/env/DateTime.h"
#include "engine/env/Season.h"
#include "engine/env/SolarModel.h"

namespace engine::env {

enum class TimeChangeCause {
    Set,    // a setter moved the date or the time of day
    Clock,  // the running clock advanced in a tick
};

class SkyClock {
public:
    static constexpr float kDefaultDayCycleMinutes = 1440;
    static constexpr int kDefaultYear = 2023, kDefaultMonth = 1, kDefaultDay = 1;
    static constexpr double kDefaultHours = 12;
    // Segments (night, day, night, next date) one tick may walk through; a tick
    // longer than this many segments (about 340 days) stops there.
    static constexpr int kMaxSegmentsPerTick = 1024;

    SkyClock();

    int Year() const { return year_; }
    int Month() const { return month_; }
    int Day() const { return day_; }
    // Hours since midnight, 0..24 with fractions (24 is the end of the day).
    double TimeOfDay() const { return hours_; }
    DateTime Now() const { return DateTime::FromHours(year_, month_, day_, hours_); }

    // A whole date; false for a date that does not exist (2024-02-30, month 13)
    // or a year outside kMinYear..kMaxYear.
    bool SetDate(int year, int month, int day);
    // Month 1..12; the day is cut to the new month's last day when it is past
    // it (31 March -> April gives 30 April).
    bool SetMonth(int month);
    // Day 1..days of the current month.
    bool SetDay(int day);
    // Hours 0..24 (24 = the end of the day); refuses anything else and NaN.
    bool SetTimeOfDay(double hours);
    // Clock fields: hour 0..23, minute 0..59, second 0..59.
    bool SetClock(int hour, int minute, int second);

    bool IsSimulating() const { return simulating_; }
    void SetSimulating(bool on) { simulating_ = on; }

    float DayCycleMinutes() const { return dayCycleMinutes_; }
    // Real minutes per day; must be finite and above 0.
    bool SetDayCycleMinutes(float minutes);
    float DayLengthFactor() const { return dayFactor_; }
    float NightLengthFactor() const { return nightFactor_; }
    // Factors must be finite and above 0 (a 0 would stop or race the clock).
    bool SetDayLengthFactor(float factor);
    bool SetNightLengthFactor(float factor);

    // Sun of the current date and time (see SolarModel for the model).
    double SolarTime() const;
    double DayNightSwitch() const { return solar_.DayNightSwitch(); }
    bool IsDay() const { return SolarTime() > solar_.DayNightSwitch(); }
    Daylight TodaysDaylight() const { return solar_.DaylightOn(DayOfYearNow()); }
    const SolarModel& Solar() const { return solar_; }
    // Latitude -90..90 degrees (its sign picks the hemisphere of the season).
    bool SetLatitudeDegrees(double degrees);
    bool SetDayNightSwitch(double solarTime) { return solar_.SetDayNightSwitch(solarTime); }

    Season CurrentSeason() const { return season_; }

    // Runs the clock for `realSeconds` when the simulation is on; negative or
    // non-finite values are ignored. Raises TimeChanged(Clock) once when the
    // clock moved and SeasonChanged once when the season at the end of the
    // tick differs from the one at its start.
    void Advance(double realSeconds);

    CallbackList<TimeChangeCause> TimeChanged;
    CallbackList<Season> SeasonChanged;

private:
    int DayOfYearNow() const;
    double HoursPerSecond(float factor) const;
    bool NextDay();
    Season SeasonNow() const;
    void AfterSet(Season before);

    int year_ = kDefaultYear, month_ = kDefaultMonth, day_ = kDefaultDay;
    double hours_ = kDefaultHours;
    bool simulating_ = true;
    float dayCycleMinutes_ = kDefaultDayCycleMinutes;
    float dayFactor_ = 1, nightFactor_ = 1;
    SolarModel solar_;
    Season season_;
};

}  // namespace engine::env
