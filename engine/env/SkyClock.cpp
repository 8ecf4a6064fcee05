// SPDX-License-Identifier: MIT
#include "engine/env/SkyClock.h"

#include <cmath>

#include "engine/env/Calendar.h"

namespace engine::env {
namespace {

// Moves a date and an hour, either through setters or by walking elapsed real time through
// stretches of night and day, each at its own pace. The sun model supplies the sunrise and sunset
// that bound those stretches. The season is cached in season_ and refreshed before TimeChanged is
// raised, so handlers read a season that fits the new date; SeasonChanged follows only if it
// differs.
bool IsPositiveFinite(float value) { return std::isfinite(value) && value > 0; }

}  // namespace

// SeasonNow reads month_ and solar_, so season_ has to stay declared after them.
SkyClock::SkyClock() : season_(SeasonNow()) {}

bool SkyClock::SetDate(int year, int month, int day) {
    if (!IsValidDate(year, month, day)) return false;
    if (year == year_ && month == month_ && day == day_) return true;
    Season before = season_;
    year_ = year;
    month_ = month;
    day_ = day;
    AfterSet(before);
    return true;
}

bool SkyClock::SetMonth(int month) {
    if (month < 1 || month > 12) return false;
    int last = DaysInMonth(year_, month);
    // SetDate refuses a day past the month's end, so the cut comes first.
    return SetDate(year_, month, day_ > last ? last : day_);
}

bool SkyClock::SetDay(int day) { return SetDate(year_, month_, day); }

bool SkyClock::SetTimeOfDay(double hours) {
    if (!(hours >= 0 && hours <= 24)) return false;
    if (hours == hours_) return true;
    hours_ = hours;
    AfterSet(season_);
    return true;
}

bool SkyClock::SetClock(int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return false;
    }
    return SetTimeOfDay(hour + minute / 60.0 + second / 3600.0);
}

bool SkyClock::SetDayCycleMinutes(float minutes) {
    if (!IsPositiveFinite(minutes)) return false;
    dayCycleMinutes_ = minutes;
    return true;
}

bool SkyClock::SetDayLengthFactor(float factor) {
    if (!IsPositiveFinite(factor)) return false;
    dayFactor_ = factor;
    return true;
}

bool SkyClock::SetNightLengthFactor(float factor) {
    if (!IsPositiveFinite(factor)) return false;
    nightFactor_ = factor;
    return true;
}

bool SkyClock::SetLatitudeDegrees(double degrees) {
    if (!solar_.SetLatitudeDegrees(degrees)) return false;
    Season before = season_;
    season_ = SeasonNow();
    // Crossing the equator flips the season of an unchanged date: in January, Winter becomes
    // Summer. Latitude 0 counts as northern.
    if (season_ != before) SeasonChanged.Raise(season_);
    return true;
}

double SkyClock::SolarTime() const { return solar_.SolarTime(DayOfYearNow(), hours_); }

void SkyClock::Advance(double realSeconds) {
    if (!simulating_ || !std::isfinite(realSeconds) || realSeconds <= 0) return;
    Season before = season_;
    const double startHours = hours_;
    const int startDay = day_, startMonth = month_, startYear = year_;
    double remaining = realSeconds;
    for (int segment = 0; segment < kMaxSegmentsPerTick && remaining > 0; ++segment) {
        // Asked again in each segment, because NextDay may have changed the date.
        Daylight light = TodaysDaylight();
        // [0, sunrise) night, [sunrise, sunset) day, [sunset, 24] night.
        bool day = hours_ >= light.sunriseHours && hours_ < light.sunsetHours;
        double boundary = hours_ < light.sunriseHours ? light.sunriseHours
                          : day                       ? light.sunsetHours
                                                      : 24.0;
        double rate = HoursPerSecond(day ? dayFactor_ : nightFactor_);
        // With a 24-minute cycle, sunset at 18 and a night factor of 2, a 60 s tick from 17.5
        // spends 30 s reaching 18, then 30 s at half pace, and ends at 18.25. An hour of 24 takes
        // 0 s here and goes straight to the next date.
        double secondsToBoundary = (boundary - hours_) / rate;
        if (remaining < secondsToBoundary) {
            hours_ += remaining * rate;
            remaining = 0;
        } else {
            // Assigned rather than added up, so rounding cannot leave the hour just short of the
            // boundary and in the old pace.
            hours_ = boundary;
            remaining -= secondsToBoundary;
        }
        if (hours_ >= 24) {
            if (!NextDay()) break;  // the last representable day: hold at its end
            hours_ = 0;
        }
    }
    season_ = SeasonNow();
    // The date is compared too, since a tick of exactly one day ends on the same hour.
    bool moved = hours_ != startHours || day_ != startDay || month_ != startMonth ||
                 year_ != startYear;
    if (moved) TimeChanged.Raise(TimeChangeCause::Clock);
    if (season_ != before) SeasonChanged.Raise(season_);
}

int SkyClock::DayOfYearNow() const { return DayOfYear(year_, month_, day_); }

double SkyClock::HoursPerSecond(float factor) const {
    // A cycle of 24 minutes at factor 1 gives 24 / 1440, or one clock hour per real minute.
    return 24.0 / (static_cast<double>(dayCycleMinutes_) * 60.0 * factor);
}

bool SkyClock::NextDay() {
    if (day_ < DaysInMonth(year_, month_)) {
        ++day_;
        return true;
    }
    if (month_ < 12) {
        ++month_;
        day_ = 1;
        return true;
    }
    if (year_ >= kMaxYear) return false;
    ++year_;
    month_ = 1;
    day_ = 1;
    return true;
}

Season SkyClock::SeasonNow() const { return SeasonOfMonth(month_, solar_.LatitudeDegrees() < 0); }

void SkyClock::AfterSet(Season before) {
    season_ = SeasonNow();
    TimeChanged.Raise(TimeChangeCause::Set);
    if (season_ != before) SeasonChanged.Raise(season_);
}

}  // namespace engine::env
