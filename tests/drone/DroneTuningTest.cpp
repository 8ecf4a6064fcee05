// SPDX-License-Identifier: MIT
// The drone's tuning file: overrides are taken, values that would divide by
// zero, loop forever or are not numbers keep the built-in value and are named.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Files.h"
#include "src/drone/DroneTuning.h"

namespace {

using namespace Tolvik::VavodIdudazore;

// True when some error begins with the key followed by a colon. The colon makes it match the whole
// key: positionLimitMin alone does not match an error about "positionLimitMin, positionLimitMax".
// The tests load tuning text or fill a tuning in code, collect the errors, and use this to see
// that the right value was blamed; what was loaded must then pass the validation itself.
bool Names(const std::vector<std::string>& errors, const std::string& key) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.rfind(key + ":", 0) == 0; });
}

TEST(DroneTuningTest, TheBuiltInValuesAreUsable) { EXPECT_TRUE(ValidateDroneTuning(DroneTuning{}).empty()); }

// Overrides merge at both levels: pidGV names only kp and maxI, so its ki has to stay as built in
// and not fall to zero.
TEST(DroneTuningTest, TakesOverridesOfValuesAndGains) {
    std::vector<std::string> errors;
    const DroneTuning t = LoadDroneTuning(
        R"({"mass": 2, "gustMax": 0.3, "pidGV": {"kp": 12, "maxI": 4}, "wind": [1, 0, -1], "flowBuffer": 30})", errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(t.mass, 2);
    EXPECT_FLOAT_EQ(t.gustMax, 0.3f);
    EXPECT_EQ(t.pidGV.kp, 12);
    EXPECT_EQ(t.pidGV.maxI, 4);
    EXPECT_EQ(t.pidGV.ki, DroneTuning{}.pidGV.ki) << "gains not named keep theirs";
    EXPECT_EQ(t.wind, (engine::Vector3{1, 0, -1}));
    EXPECT_EQ(t.flowBuffer, 30);
}

struct RefusedCase {
    const char* name;
    const char* json;
    const char* key;
};

class RefusedTuningTest : public ::testing::TestWithParam<RefusedCase> {};

// Two promises are tested together: the error names the key, and the tuning that comes back passes
// validation, so a caller may report the errors and still fly with it.
TEST_P(RefusedTuningTest, KeepsTheBuiltInValueAndNamesIt) {
    std::vector<std::string> errors;
    const DroneTuning t = LoadDroneTuning(GetParam().json, errors);
    // The message looks for an empty list first, since front() on an empty vector is undefined.
    EXPECT_TRUE(Names(errors, GetParam().key)) << (errors.empty() ? "no error" : errors.front());
    EXPECT_TRUE(ValidateDroneTuning(t).empty()) << "what loads is always usable";
}

// Limits that depend on each other are reported as a pair under one joint key, as with a minimum
// of 0.6 above a maximum of 0.2. An unknown key is an error too, so a misspelt name does not go
// unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedTuningTest,
    ::testing::Values(RefusedCase{"BatteryCapacityZero", R"({"batteryFullPower": 0})", "batteryFullPower"},
                      RefusedCase{"FlowBufferZero", R"({"flowBuffer": 0})", "flowBuffer"},
                      RefusedCase{"FlowBufferNotWhole", R"({"flowBuffer": 2.5})", "flowBuffer"},
                      RefusedCase{"MassNegative", R"({"mass": -1})", "mass"},
                      RefusedCase{"FollowSpeedZero", R"({"rotorFollowSpeed": 0})", "rotorFollowSpeed"},
                      RefusedCase{"TiltAtRightAngle", R"({"maxHorizontalAngle": 90})", "maxHorizontalAngle"},
                      RefusedCase{"GainNotANumber", R"({"pidRudder": {"kp": "fast"}})", "pidRudder"},
                      RefusedCase{"NegativeIntegralLimit", R"({"pidGV": {"maxI": -1}})", "pidGV"},
                      RefusedCase{"BodySideZero", R"({"bodySize": [0.3, 0, 0.3]})", "bodySize"},
                      RefusedCase{"FenceInsideOut", R"({"positionLimitMin": [10, 0, 0], "positionLimitMax": [0, 0, 10]})",
                                  "positionLimitMin, positionLimitMax"},
                      RefusedCase{"CollectiveBoundsCrossed", R"({"minAltitudeInput": 0.6, "maxAltitudeInput": 0.2})",
                                  "minAltitudeInput, maxAltitudeInput"},
                      RefusedCase{"UnknownKey", R"({"rotorCount": 6})", "rotorCount"}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing is taken from text that does not parse: the mass stays as built in although "mass: 2"
// can be read in it, and there is one error for the whole text.
TEST(DroneTuningTest, MalformedTextGivesTheBuiltInValues) {
    std::vector<std::string> errors;
    const DroneTuning t = LoadDroneTuning("{mass: 2", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(t.mass, DroneTuning{}.mass);
}

// The count of exactly three shows that validation goes on after the first bad value and blames
// none of the good ones.
TEST(DroneTuningTest, ValidationNamesEveryBadValueOfATuningBuiltInCode) {
    DroneTuning t;
    t.batteryFullPower = 0;
    t.flowBuffer = -3;
    t.drag = std::numeric_limits<float>::quiet_NaN();
    const auto errors = ValidateDroneTuning(t);
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_TRUE(Names(errors, "batteryFullPower"));
    EXPECT_TRUE(Names(errors, "flowBuffer"));
    EXPECT_TRUE(Names(errors, "drag"));
}

}  // namespace

namespace {

// Reads the file from the source tree, so a bad edit to the shipped values fails here.
TEST(DroneTuningTest, TheShippedFileLoadsWithoutErrors) {
    const auto text = engine::ReadFile(std::string(VELMARA_SOURCE_DIR) + "/assets/drone/DroneTuning.json");
    ASSERT_TRUE(text);
    std::vector<std::string> errors;
    const DroneTuning t = Tolvik::VavodIdudazore::LoadDroneTuning(*text, errors);
    // The message is only built when the check fails, and then the list has a first entry to show.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_LT(t.positionLimitMax.x, 150) << "the fence stays inside the site's ground";
}

}  // namespace
