// SPDX-License-Identifier: MIT
#include "engine/env/Calendar.h"

namespace engine::env {

// Gregorian date arithmetic in which each step rests on the one before: the leap rule sets
// February's length, month lengths bound valid days, and only valid dates get a day number.
bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsLeapYear(year)) return 29;
    return kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) {
    if (year < kMinYear || year > kMaxYear) return false;
    // A month outside 1 to 12 has 0 days, so no day passes.
    return day >= 1 && day <= DaysInMonth(year, month);
}

int DayOfYear(int year, int month, int day) {
    if (!IsValidDate(year, month, day)) return -1;
    // Zero-based: 1 March in a leap year gives 0 + 31 + 29 = 60.
    int days = day - 1;
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    return days;
}

}  // namespace engine::env
