// SPDX-License-Identifier: MIT
#pragma once
// The rules the time and weather windows follow, kept apart from their
// widgets: who may change the clock or the weather in which network mode,
// how a time of day reads, which entry of the speed list the clock's pace is
// and how many days the day slider offers.

#include <string>
#include <vector>

#include "src/ui/NetworkMode.h"

namespace Velmara3D::World::Environment {

using Multiplayer::NetworkMode;

// True unless the program is a single-player host.
bool InMultiplayer(NetworkMode mode);
// The clock can be changed by a single-player host, a multiplayer host and a
// dedicated server; not while disconnected nor by a client of a room.
bool CannotModify(NetworkMode mode);
// The weather window takes input only on a single-player or multiplayer host.
bool WeatherInteractable(NetworkMode mode);
// The time window shows its single-player objects (and hides the multiplayer
// ones) on a single-player or multiplayer host; everywhere else the reverse.
bool ShowsSinglePlayerObjects(NetworkMode mode);

// "hh:mm" of a time of day in hours: whole hours, then whole minutes
// (truncated), so 7.5 gives "07:30" and 23.999 gives "23:59". Values outside
// 0..24 and NaN are clamped into it (24 reads "24:00").
std::string ConvertToTimeString(float input);

// The entry of `speeds` that equals 1440 / `dayCycleMinutes` exactly, or -1
// when none does, the clock stands or the length is not positive.
int SpeedIndex(const std::vector<float>& speeds, float dayCycleMinutes, bool simulationRuns);

// Whether the window's picture of the hour is the night's: a day-time slider
// below 6.5 or above 18.5 hours.
bool ShowsNightPicture(float dayTimeHours);

// Days of `month` (1..12) in the slider's fixed year 2023 (February 28); 31
// for a month outside 1..12.
int DaysOfMonthForSlider(int month);

}  // namespace Velmara3D::World::Environment
