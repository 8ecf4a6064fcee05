// SPDX-License-Identifier: MIT
#include "src/startup/VersionChecker.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace Velmara3D::UI::LoadingScenes;

// Parts compare as numbers, so 1.10 is above 1.9, and missing parts count as zero, so 1.2 equals
// 1.2.0. An empty version compares as equal to the other one, whichever side it is on.
TEST(VersionChecker, ComparesPartByPartAsNumbers) {
    struct Case {
        const char *a, *b;
        int expected;
    } cases[] = {{"1.2", "1.2.0", 0},   {"1.10", "1.9", 1}, {"1.9", "1.10", -1}, {"2", "1.99.99", 1},
                 {"1.2.1", "1.2", 1},   {"", "1.0", 0},     {"1.0", "", 0},      {"2147483647", "2147483646", 1},
                 {"0.1.0", "0.1.0", 0}, {"1.0.0.1", "1", 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(VersionChecker::CompareVersions(c.a, c.b), c.expected);
    }
}

// Below the minimum is forced, otherwise below the latest is optional. 1.1.9 is below both, and
// forced wins; 1.4, newer than the latest, is up to date.
TEST(VersionChecker, UpdateStatusIsOptionalOrForced) {
    struct Case {
        const char *current, *min, *latest;
        UpdateStatus expected;
    } cases[] = {{"1.2.0", "1.2", "1.3", UpdateStatus::OptionalUpdate},
                 {"1.1.9", "1.2", "1.3", UpdateStatus::ForceUpdate},
                 {"1.3", "1.2", "1.3", UpdateStatus::UpToDate},
                 {"1.4", "1.2", "1.3", UpdateStatus::UpToDate}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.current);
        EXPECT_EQ(VersionChecker::CheckUpdateStatus(c.current, c.min, c.latest), c.expected);
    }
}

// Reading only the leading numbers of "1.2-beta" would put it above the minimum 1.0 and make the
// update optional. Counted as the lowest, it falls below the minimum. Two unreadable versions are
// equal.
TEST(VersionChecker, ANonNumericVersionIsLoggedAndCountsAsTheLowest) {
    engine::ScopedLogCapture logs;
    EXPECT_EQ(VersionChecker::CheckUpdateStatus("1.2-beta", "1.0", "1.3"), UpdateStatus::ForceUpdate)
        << "a broken current version must not skip a forced update";
    EXPECT_TRUE(logs.Contains("\"1.2-beta\" is not a version of numbers"));
    EXPECT_EQ(VersionChecker::CompareVersions("1.0", "x"), 1);
    EXPECT_EQ(VersionChecker::CompareVersions("x", "y"), 0);
}

// 2147483647 is the largest 32-bit int, so a part one higher is refused, as are empty parts,
// signs, letters and spaces.
TEST(VersionChecker, OnlyWholeIntPartsAreNumbers) {
    struct Case {
        const char* text;
        bool numeric;
    } cases[] = {{"1.2.3", true},   {"0", true},         {"2147483647", true}, {"1..2", false},
                 {"1.", false},     {".1", false},       {"1.-2", false},      {"1.2a", false},
                 {" 1.2", false},   {"1.2147483648", false}, {"99999999999999999999", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VersionChecker::IsNumericVersion(c.text), c.numeric);
    }
    // A version with an empty or oversized part is no longer a match for a
    // numeric one: it counts as the lowest.
    engine::ScopedLogCapture logs;
    // Were the empty part read as 0, the two would be equal.
    EXPECT_EQ(VersionChecker::CompareVersions("1..2", "1.0.2"), -1);
    // 4294967296 is 2^32 and would wrap to 0 in 32 bits, making the versions equal; refused
    // instead, it ranks below 1.0.
    EXPECT_EQ(VersionChecker::CompareVersions("1.0", "1.4294967296"), 1);
}
