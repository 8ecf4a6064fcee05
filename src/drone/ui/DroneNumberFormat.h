// SPDX-License-Identifier: MIT
#pragma once
// The texts of the flight screen's readouts. Rounding to a number of decimals
// is to the nearest value with ties to even (3.45 to one decimal gives 3.4 when
// the double is exactly halfway), and a rounded value is written in its
// shortest form, so 10.0 is written "10". A rounded negative zero is written
// "0", so a drone at rest never shows "-0". Pure functions; any thread.

#include <string>

#include "src/drone/ui/NumberCulture.h"

namespace Tolvik::VavodIdudazore {

// `value` rounded to `decimals` places (0 to 6), ties to even.
double RoundHalfEven(double value, int decimals);

// The shortest text of `value` (up to six decimals) in `culture`.
std::string FormatNumber(double value, const NumberCulture& culture = NumberCulture::Current());

// A distance or height: one decimal below 10 in magnitude, whole numbers from 10 on.
std::string ToPoint(float value, const NumberCulture& culture = NumberCulture::Current());

// `value` rounded to one decimal directly followed by `unit` ("3.5m/s").
std::string FormatSpeed(float value, const char* unit, const NumberCulture& culture = NumberCulture::Current());

// A remaining flight time in seconds as minutes and seconds, each with at least
// two digits: 309 s gives 05'09". Negative or non-finite times show 00'00".
std::string FormatFlightTime(float seconds);

// `fraction` as a percentage with one decimal: 0.1234 gives "12.3%".
std::string FormatPercent(float fraction, const NumberCulture& culture = NumberCulture::Current());

// `value` with exactly `decimals` places (0 to 6), halves rounded away from zero.
std::string FormatFixed(double value, int decimals, const NumberCulture& culture = NumberCulture::Current());

}  // namespace Tolvik::VavodIdudazore
