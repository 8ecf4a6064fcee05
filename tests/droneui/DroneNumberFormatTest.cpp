// SPDX-License-Identifier: MIT
// The flight screen's number texts, each row in two pinned cultures (a point
// and a comma as the decimal separator), so the machine's locale never takes
// part.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "src/drone/ui/DroneNumberFormat.h"

namespace {

using namespace Tolvik::VavodIdudazore;

const NumberCulture kPoint{".", "%"};
const NumberCulture kComma{",", " %"};

struct FormatCase {
    const char* name;
    // Takes the culture as its argument, so one row can be run under both cultures and can join
    // several formatter calls into one text.
    std::function<std::string(const NumberCulture&)> format;
    const char* withPoint;
    const char* withComma;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase; without it a failing row would be printed as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class DroneNumberFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DroneNumberFormatTest, WritesTheRoundedNumberInThePinnedCulture) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(c.format(kPoint), c.withPoint);
    EXPECT_EQ(c.format(kComma), c.withComma);
}

// Exact ties go to the even digit: -2.25 gives -2.2, 10.5 gives 10 and 11.5 gives 12. ToPoint
// picks its form after rounding, so 9.96 becomes "10" and not "10.0". Speeds drop a zero decimal
// ("0m/s"), while percentages and FormatFixed keep theirs ("100.0%", "3.0"). The row names become
// test names, so they must be unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Readouts, DroneNumberFormatTest,
    ::testing::Values(
        FormatCase{"SpeedRoundsToOneDecimal", [](auto& k) { return FormatSpeed(3.47f, "m/s", k); }, "3.5m/s", "3,5m/s"},
        FormatCase{"KilometresPerHourOfTheSameSpeed",
                   [](auto& k) { return FormatSpeed(3.47f * 3.6f, "km/h", k); }, "12.5km/h", "12,5km/h"},
        FormatCase{"SpeedAtRestHasNoMinusSign", [](auto& k) { return FormatSpeed(-0.04f, "m/s", k); }, "0m/s", "0m/s"},
        FormatCase{"DescentKeepsItsSign", [](auto& k) { return FormatSpeed(-2.25f, "m/s", k); }, "-2.2m/s", "-2,2m/s"},
        FormatCase{"HeightBelowTenKeepsOneDecimal", [](auto& k) { return ToPoint(9.94f, k) + "m"; }, "9.9m", "9,9m"},
        FormatCase{"HeightRoundingToTenIsWrittenWhole", [](auto& k) { return ToPoint(9.96f, k) + "m"; }, "10m", "10m"},
        FormatCase{"HeightFromTenOnIsWhole", [](auto& k) { return ToPoint(10.4f, k) + "m"; }, "10m", "10m"},
        FormatCase{"WholeHeightsTieToEven", [](auto& k) { return ToPoint(10.5f, k) + "|" + ToPoint(11.5f, k); },
                   "10|12", "10|12"},
        FormatCase{"NegativeHeightBelowHome", [](auto& k) { return ToPoint(-3.25f, k); }, "-3.2", "-3,2"},
        FormatCase{"RotorPowerAsPercentage", [](auto& k) { return FormatPercent(0.1234f, k); }, "12.3%", "12,3 %"},
        FormatCase{"FullPowerPercentage", [](auto& k) { return FormatPercent(1, k); }, "100.0%", "100,0 %"},
        FormatCase{"ZoomRateWithOneFixedDecimal", [](auto& k) { return FormatFixed(3, 1, k); }, "3.0", "3,0"},
        FormatCase{"GimbalRateWithNoDecimals", [](auto& k) { return FormatFixed(29.6, 0, k) + "°/s"; }, "30°/s",
                   "30°/s"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// Seconds are cut, not rounded: 309.9 is 5 * 60 + 9 and stays 05'09", and 59.99 never shows as 60.
// Minutes have no upper limit and no hours are split off, so 6000 gives 100'00" with three digits.
// A negative time reads as zero.
TEST(DroneFlightTimeTest, WritesMinutesAndSecondsWithTwoDigitsEach) {
    struct Row {
        float seconds;
        const char* text;
    };
    for (const Row& r : {Row{309, "05'09\""}, Row{309.9f, "05'09\""}, Row{0, "00'00\""}, Row{59.99f, "00'59\""},
                         Row{6000, "100'00\""}, Row{-4, "00'00\""}}) {
        SCOPED_TRACE(r.seconds);
        EXPECT_EQ(FormatFlightTime(r.seconds), r.text);
    }
}


}  // namespace
