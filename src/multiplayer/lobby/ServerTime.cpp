// SPDX-License-Identifier: MIT
#include "src/multiplayer/lobby/ServerTime.h"

#include <cstdio>

namespace Velmara3D::Multiplayer::GameServerManagement {
namespace {

// Reads exactly `digits` decimal digits at `at`, moving past them.
std::optional<int> Digits(std::string_view text, size_t& at, int digits) {
    // Testing the length up front keeps the loop inside the text. `at` moves only after every
    // digit has passed, so a failed read leaves the position alone.
    if (at + static_cast<size_t>(digits) > text.size()) return std::nullopt;
    int value = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = text[at + static_cast<size_t>(i)];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    at += static_cast<size_t>(digits);
    return value;
}

// A mismatch leaves `at` where it was, which lets the caller try one character after another, as
// with 'T' and then a space.
bool Take(std::string_view text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `m` must be 1 to 12, because it indexes the table directly. February 2024 gives 29, February
// 1900 gives 28.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

}  // namespace

// One position, `at`, moves through the text from field to field. The form is checked first and
// the calendar ranges at the end, once all fields are known.
std::optional<engine::env::DateTime> ParseServerTime(std::string_view text) {
    engine::env::DateTime t;
    size_t at = 0;
    auto year = Digits(text, at, 4);
    if (!year || !Take(text, at, '-')) return std::nullopt;
    auto month = Digits(text, at, 2);
    if (!month || !Take(text, at, '-')) return std::nullopt;
    auto day = Digits(text, at, 2);
    if (!day || !(Take(text, at, 'T') || Take(text, at, ' '))) return std::nullopt;
    auto hour = Digits(text, at, 2);
    if (!hour || !Take(text, at, ':')) return std::nullopt;
    auto minute = Digits(text, at, 2);
    if (!minute) return std::nullopt;
    if (Take(text, at, ':')) {
        auto second = Digits(text, at, 2);
        if (!second) return std::nullopt;
        t.second = *second;
        // A fraction is looked for only after seconds, so "12:30.5" leaves ".5" unread and fails
        // the end test.
        if (Take(text, at, '.')) {
            int count = 0;
            // Stops after seven digits; an eighth stays unread and also fails the end test.
            while (at < text.size() && text[at] >= '0' && text[at] <= '9' && count < 7) {
                t.ticks = t.ticks * 10 + (text[at] - '0');
                ++at;
                ++count;
            }
            if (count == 0) return std::nullopt;
            // Scales a short fraction to seven places, that is to ten-millionths of a second:
            // ".25" reads as 25 with count 2, and five more steps make it 2500000.
            for (; count < 7; ++count) t.ticks *= 10;
        }
    }
    if (Take(text, at, 'Z')) {
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
        auto oh = Digits(text, at, 2);
        if (!oh || !Take(text, at, ':') || !Digits(text, at, 2) || *oh > 23) return std::nullopt;
    }
    // The whole text must be used up, so even a trailing space is refused.
    if (at != text.size()) return std::nullopt;
    // The month tests must stand before DaysInMonth, since || stops at the first true one and so
    // keeps month 13 out of its table. "2023-02-29" fails because that call gives 28.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) ||
        *hour > 23 || *minute > 59 || t.second > 59)
        return std::nullopt;
    t.year = *year;
    t.month = *month;
    t.day = *day;
    t.hour = *hour;
    t.minute = *minute;
    return t;
}

// The % 100 limits each number to two digits, so the result fits: even "-99:-99" with its
// terminator is exactly 8 bytes.
std::string FormatClock(const engine::env::DateTime& t) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", t.hour % 100, t.minute % 100);
    return text;
}

std::string FormatMonthDay(const engine::env::DateTime& t) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d/%02d", t.month % 100, t.day % 100);
    return text;
}

}  // namespace Velmara3D::Multiplayer::GameServerManagement
