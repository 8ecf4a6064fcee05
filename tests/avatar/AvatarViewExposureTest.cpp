// SPDX-License-Identifier: MIT
// The avatar view's exposure follows the sky's solar time through its curve.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/env/SkyTimeWeather.h"
#include "src/modes/Avatar/AvatarViewExposureControl.h"

namespace {

using Velmara3D::Modes::PersonViewMode::AvatarViewExposureControl;

struct ExposureCase {
    const char* name;
    int hour;           // the sky's clock; -1 for no sky
    bool curve;         // whether the control has a curve
    bool night;         // the solar time read is below the horizon
    float exposure;     // the camera's exposure afterwards
};

void PrintTo(const ExposureCase& c, std::ostream* os) { *os << c.name; }

class AvatarViewExposure : public ::testing::TestWithParam<ExposureCase> {};

TEST_P(AvatarViewExposure, FollowsTheSolarTimeThroughTheCurve) {
    engine::Runtime rt;
    engine::env::SkyTimeWeather sky;
    sky.Clock().SetDate(2026, 6, 21);
    if (GetParam().hour >= 0) sky.Clock().SetClock(GetParam().hour, 0, 0);
    engine::Object* o = engine::Object::Create("view");
    auto* camera = o->AddComponent<engine::render::Camera>();
    camera->exposure = 0.5f;
    auto* control = o->AddComponent<AvatarViewExposureControl>();
    control->solarTime = 0.9f;
    if (GetParam().hour >= 0) control->environmentManager = [&sky] { return &sky; };
    // Night (solar time 0 to 0.5) exposes four times, day once.
    if (GetParam().curve) control->exposureCurve = engine::AnimationCurve{{0.4f, 4}, {0.6f, 1}};
    control->volume = camera;
    rt.Step(0.02);
    EXPECT_EQ(control->solarTime < 0.5f, GetParam().night);
    EXPECT_FLOAT_EQ(camera->exposure, GetParam().exposure);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AvatarViewExposure,
    ::testing::Values(ExposureCase{"AtMidnightTheCurvesNightValue", 0, true, true, 4},
                      ExposureCase{"AtNoonTheCurvesDayValue", 12, true, false, 1},
                      ExposureCase{"WithoutASkyTheSolarTimeStaysAndSetsIt", -1, true, false, 1},
                      ExposureCase{"AnEmptyCurveLeavesTheExposure", 0, false, true, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
