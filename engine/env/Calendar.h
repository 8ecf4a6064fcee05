// SPDX-License-Identifier: MIT
#pragma once
// Gregorian calendar rules used by the sky clock: leap years, month lengths,
// date validity and the day of the year. Pure functions, any thread.

namespace engine::env {

// The clock's dates stay inside the years a four-digit date text can show.
inline constexpr int kMinYear = 1;
inline constexpr int kMaxYear = 9999;

// Divisible by 4, except centuries that are not divisible by 400.
bool IsLeapYear(int year);

// Days of `month` (1..12) in `year`; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// True when year is in kMinYear..kMaxYear, month in 1..12 and day in
// 1..DaysInMonth(year, month).
bool IsValidDate(int year, int month, int day);

// Zero-based day of the year (1 January is 0, 31 December is 364 or 365).
// The date must be valid; an invalid one gives -1.
int DayOfYear(int year, int month, int day);

}  // namespace engine::env
