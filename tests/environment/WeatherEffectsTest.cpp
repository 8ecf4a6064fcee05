// SPDX-License-Identifier: MIT
// The weather's traces on the site (decal fades, flare permission, the
// particles following the viewer) and the cloud drift, on a hand-stepped clock.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/env/SkyState.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "src/app/CameraActivationManager.h"
#include "src/world/environment/CloudLayer.h"
#include "src/world/environment/EffectTracker.h"
#include "src/world/environment/FlareController.h"
#include "src/world/environment/FogAdditionalController.h"
#include "src/world/environment/WeatherAdditionalController.h"

namespace Velmara3D::World::Environment {
namespace {

using engine::Object;
using engine::Vector3;
using engine::render::Decal;
using engine::render::ParticleEmitter;

// Steps the components that carry the weather into the scene: decals, particles, sun flare, fog
// and clouds. Each reads a shared sky model, which the tests set directly, and writes its result
// to scene objects or the render system. Where a test calls a component's own Step, nothing else
// moves; where it steps the runtime, the components are updated through it. These values are
// positions in the list given to SetTypes, and a weather outside that list has index -1.
constexpr int kClear = 0, kRain = 1, kSnow = 2;

// `after` also decides which emitter is expected to run.
struct FadeCase {
    const char* name;
    std::string before, after;  // target weather before and after the change
    float rainFrom, snowFrom;   // fades when the change is made
    float seconds;              // then this long under `after`
    float rain, snow;           // expected fades
    bool flare;
};

// Lets the test framework print a failing case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const FadeCase& c) { return os << c.name; }

// Builds a weather controller with two decals, two emitters and a flare switch, all under one root
// and without a camera.
class WeatherScene : public ::testing::Test {
  protected:
    engine::Runtime rt;
    engine::env::SkyTimeWeather sky;
    WeatherAdditionalController* weather = nullptr;
    FlareController* flare = nullptr;
    Decal* rainDecal = nullptr;
    Decal* snowDecal = nullptr;
    ParticleEmitter* rain = nullptr;
    ParticleEmitter* snow = nullptr;

    void SetUp() override {
        sky.Weather().SetTypes({{"Clear"}, {"Rain"}, {"Snow"}});
        Object* root = Object::Create("Weather");
        weather = root->AddComponent<WeatherAdditionalController>();
        weather->environmentManager = &sky;
        weather->rainIndex = kRain;
        weather->snowIndex = kSnow;
        // The -1 entry allows the flare in unlisted weather too.
        weather->allowFlareWeather = {kClear, -1};
        // Speeds are fade per second: puddles fill in 10 s and dry in 20 s, while snow needs 12.5
        // s and 25 s.
        weather->rainPuddleAccumulationSpeed = 0.1f;
        weather->rainPuddleFadeSpeed = 0.05f;
        weather->snowAccumulationSpeed = 0.08f;
        weather->snowFadeSpeed = 0.04f;
        rainDecal = Object::Create("Puddles", root)->AddComponent<Decal>();
        snowDecal = Object::Create("Cover", root)->AddComponent<Decal>();
        weather->rainDecal = engine::Ref<Decal>(rainDecal);
        weather->snowDecal = engine::Ref<Decal>(snowDecal);
        flare = root->AddComponent<FlareController>();
        weather->flareController = engine::Ref<FlareController>(flare);
        rain = Object::Create("Rain", root)->AddComponent<ParticleEmitter>();
        snow = Object::Create("Snow", root)->AddComponent<ParticleEmitter>();
        weather->rainParticles = engine::Ref<ParticleEmitter>(rain);
        weather->snowParticles = engine::Ref<ParticleEmitter>(snow);
    }
};

class WeatherFades : public WeatherScene, public ::testing::WithParamInterface<FadeCase> {};

// The fade of the falling kind grows and the other shrinks, each at its own speed and held between
// 0 and 1.
TEST_P(WeatherFades, FadeAtTheirSpeedsAndAllowTheFlareByWeather) {
    const FadeCase& c = GetParam();
    sky.Weather().SetImmediately({c.before});
    // Starting fades are set by hand, so a case need not play out the weather that led to them.
    rainDecal->SetFadeFactor(c.rainFrom);
    snowDecal->SetFadeFactor(c.snowFrom);
    // The sky is never advanced in this test, so the controller has to act on the target and not
    // on the weather still in place.
    sky.Weather().SetTarget({c.after});
    // Whole quarter-second steps: 4 s become 16 steps. Rounding guards against a quotient just
    // below a whole number.
    const int steps = static_cast<int>(std::lround(c.seconds / 0.25f));
    for (int i = 0; i < steps; ++i) weather->Step(0.25f);

    // For rain turning to snow over 5 s, puddles go from 1 to 1 - 5 x 0.05 = 0.75 and snow from 0
    // to 5 x 0.08 = 0.4.
    EXPECT_NEAR(rainDecal->fadeFactor, c.rain, 1e-4);
    EXPECT_NEAR(snowDecal->fadeFactor, c.snow, 1e-4);
    EXPECT_EQ(flare->weatherAllowFlare, c.flare);
    EXPECT_EQ(weather->activeWeatherIndex, sky.Weather().IndexOf({c.after}));
    // A decal at or below the visible limit has its object switched off, not just drawn faintly.
    EXPECT_EQ(rainDecal->object().activeSelf(), c.rain > kDecalVisibleFade);
    EXPECT_EQ(snowDecal->object().activeSelf(), c.snow > kDecalVisibleFade);
    EXPECT_EQ(rain->emitting, c.after == "Rain");
    EXPECT_EQ(snow->emitting, c.after == "Snow");
}

// Two cases reach the limits: 0.9 + 5 x 0.1 stops at 1, and 0.02 - 0.05 stops at 0. Hail is not in
// the list, so both fades shrink and the flare is allowed through the -1 entry.
INSTANTIATE_TEST_SUITE_P(
    Weather, WeatherFades,
    ::testing::Values(
        FadeCase{"RainPuddlesBuildUp", "Clear", "Rain", 0, 0, 4, 0.4f, 0, false},
        FadeCase{"PuddlesStopAtFull", "Clear", "Rain", 0.9f, 0, 5, 1, 0, false},
        FadeCase{"RainToSnowFadesPuddlesWhileSnowBuildsUp", "Rain", "Snow", 1, 0, 5, 0.75f,
                 0.4f, false},
        FadeCase{"SnowToRainMeltsTheSnowAtItsFadeSpeed", "Snow", "Rain", 0, 1, 5, 0.5f, 0.8f,
                 false},
        FadeCase{"ClearFadesBothAndAllowsTheFlare", "Rain", "Clear", 0.5f, 0.5f, 5, 0.25f,
                 0.3f, true},
        FadeCase{"AnUnlistedWeatherIsNeitherRainNorSnow", "Clear", "Hail", 1, 1, 10, 0.5f,
                 0.6f, true},
        FadeCase{"BothHideOnceFadedOut", "Clear", "Clear", 0.02f, 0.02f, 1, 0, 0, true}),
    [](const ::testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

TEST_F(WeatherScene, MinusOneIsNeitherRainNorSnowEvenWhenAnIndexIsUnset) {
    // Now the unset rain index equals the index of an unlisted weather, so a bare comparison would
    // take Hail for rain.
    weather->rainIndex = -1;
    weather->allowFlareWeather = {kClear};
    sky.Weather().SetImmediately({"Hail"});
    rainDecal->SetFadeFactor(0.5f);
    weather->Step(1);
    // One second of fading takes 0.05 off; building up would have given 0.6.
    EXPECT_NEAR(rainDecal->fadeFactor, 0.45f, 1e-5) << "fades out, does not build up";
    EXPECT_FALSE(rain->emitting);
    EXPECT_FALSE(flare->weatherAllowFlare) << "-1 is not listed here";
}

// The flare needs both conditions, so the cases drop one at a time: noon in weather that forbids
// it, then half past midnight in weather that allows it.
TEST(SunFlareSwitch, ShowsOnlyWhileTheSunIsUpAndTheWeatherAllowsIt) {
    engine::Runtime rt;
    engine::env::SkyTimeWeather sky;
    auto* flare = Object::Create("Sky")->AddComponent<FlareController>();
    Object* flareObject = Object::Create("Flare");
    flare->environmentManager = &sky;
    flare->flareObject = engine::Ref<Object>(flareObject);
    struct Case {
        double hours;
        bool allowed, shown;
    };
    for (Case c : {Case{12, true, true}, Case{12, false, false}, Case{0.5, true, false}}) {
        SCOPED_TRACE(c.hours);
        sky.Clock().SetTimeOfDay(c.hours);
        // Set directly here; in the fixture above the weather controller writes this flag.
        flare->weatherAllowFlare = c.allowed;
        // The flare object is switched during the step, not when the flag or the clock changes.
        rt.Step(1.0 / 60);
        EXPECT_EQ(flareObject->activeSelf(), c.shown) << "allowed " << c.allowed;
    }
}

// The object rests at the origin and the emitter's shape position carries the whole offset, so the
// particles surround the viewer without the object moving along.
TEST(EffectTrackerTest, PutsTheEmitterAroundTheCurrentCameraAndItsObjectAtTheOrigin) {
    engine::Runtime rt;
    auto* cameras =
        Object::Create("Cameras")->AddComponent<CameraManagements::CameraActivationManager>();
    Object* camObject = Object::Create("Person camera");
    auto* camera = camObject->AddComponent<engine::render::Camera>();
    // The tracker is never given this camera; it has to find it as the active one.
    cameras->ActivateCamera(camera);
    Object* rain = Object::Create("Rain");
    // Starts away from the origin, so that the tracker's reset shows.
    rain->transform().SetPosition({7, 7, 7});
    auto* emitter = rain->AddComponent<ParticleEmitter>();
    auto* tracker = rain->AddComponent<EffectTracker>();
    // The offset is added after the rotation; a height would survive a turn about y in either
    // order.
    tracker->offset = {0, 5, 0};
    tracker->rotationOffset = {0, 90, 0};

    struct Case {
        Vector3 camera, shape;
    };
    // A quarter turn about y takes (x, y, z) to (z, y, -x); then 5 m up.
    for (Case c : {Case{{10, 20, 30}, {30, 25, -10}}, Case{{-4, 2, 0}, {0, 7, 4}}}) {
        camObject->transform().SetPosition(c.camera);
        rt.Step(1.0 / 60);
        // The rotated position carries rounding error, hence a tolerance, while the origin below
        // is compared exactly.
        EXPECT_NEAR(emitter->shapePosition.x, c.shape.x, 1e-3);
        EXPECT_NEAR(emitter->shapePosition.y, c.shape.y, 1e-3);
        EXPECT_NEAR(emitter->shapePosition.z, c.shape.z, 1e-3);
        EXPECT_EQ(rain->transform().position(), (Vector3{0, 0, 0}));
    }
}

// `factor` scales the drift on top of the clock's pace.
struct DriftCase {
    const char* name;
    bool simulating;
    float dayCycleMinutes;
    double frameSeconds;
    float factor;
    float expected;
};

std::ostream& operator<<(std::ostream& os, const DriftCase& c) { return os << c.name; }

class CloudDrift : public ::testing::TestWithParam<DriftCase> {};

TEST_P(CloudDrift, IsTheClockSpeedTimesTheFrameTimeAndNeverEndless) {
    const DriftCase& c = GetParam();
    // The speed is 1440 / day length x frame time x factor: for 24 minutes, 0.1 s and factor 2
    // that is 60 x 0.1 x 2 = 12.
    float v = CloudTravelSpeedOf(c.simulating, c.dayCycleMinutes, c.frameSeconds, c.factor);
    EXPECT_NEAR(v, c.expected, 1e-5);
}

// Not-finite day lengths, which must yield 0 and not spread into the clouds' positions.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A standing clock and day lengths of zero, below zero, infinity or NaN all give a speed of
// exactly 0 in this table.
INSTANTIATE_TEST_SUITE_P(
    Clock, CloudDrift,
    ::testing::Values(DriftCase{"RealTime", true, 1440, 0.5, 1, 0.5f},
                      DriftCase{"ADayIn24MinutesWithFactorTwo", true, 24, 0.1, 2, 12},
                      DriftCase{"ClockStands", false, 24, 0.1, 1, 0},
                      DriftCase{"LengthZero", true, 0, 0.1, 1, 0},
                      DriftCase{"NegativeLength", true, -10, 0.1, 1, 0},
                      DriftCase{"EndlessLength", true, kInf, 0.1, 1, 0},
                      DriftCase{"NaNLength", true, kNaN, 0.1, 1, 0}),
    [](const ::testing::TestParamInfo<DriftCase>& info) { return std::string(info.param.name); });

// A length of 0 from a command or setting (the clock's setter) or from a file
// or the network (a whole state) is refused before the drift reads it.
TEST(CloudDriftInTheScene, ALengthOfZeroNeverReachesTheCloudsWhateverItComesFrom) {
    engine::Runtime rt;
    // Added before the scene is built, so that the fog controller and the clouds have a render
    // system when they are stepped.
    rt.AddSystem(std::make_shared<engine::render::RenderSystem>(nullptr));
    engine::env::SkyTimeWeather sky;
    sky.Clock().SetSimulating(true);
    ASSERT_TRUE(sky.Clock().SetDayCycleMinutes(24));  // m = 60
    Object* skyObject = Object::Create("Sky");
    auto* fog = skyObject->AddComponent<FogAdditionalController>();
    fog->environmentManager = &sky;
    CloudLayer* clouds = CreateCloudLayer(nullptr, sky);
    // One cloud is enough to measure the drift.
    Object* cloud = clouds->clouds.front();

    EXPECT_FALSE(sky.Clock().SetDayCycleMinutes(0));
    // A captured state is valid as it stands, so the zero written next is the sole reason for the
    // refusal.
    engine::env::SkyState state = engine::env::SkyState::Capture(sky);
    state.dayCycleMinutes = 0;
    EXPECT_FALSE(state.ApplyTo(sky));
    // Neither refused attempt may leave a trace, or the drift measured below would not be 60 x
    // 0.1.
    EXPECT_EQ(sky.Clock().DayCycleMinutes(), 24);

    // Clouds start at positions of their own, so the test measures the distance covered, not the
    // place reached.
    const Vector3 before = cloud->transform().localPosition();
    rt.Step(0.1);
    EXPECT_NEAR(sky.CloudTravelSpeed(), 6, 1e-4);  // 60 x 0.1 s
    const Vector3 moved = cloud->transform().localPosition() - before;
    // The length of the move is checked and its direction left open.
    EXPECT_NEAR(moved.Magnitude(), 6 * kCloudMetresPerSpeedUnit, 1e-2);
    EXPECT_NEAR(fog->solorTime, sky.Clock().SolarTime(), 1e-6);

    // A dedicated server's clock: a one-minute cycle whose day lasts 30 minutes.
    ASSERT_TRUE(sky.Clock().SetDayCycleMinutes(1));
    ASSERT_TRUE(sky.Clock().SetDayLengthFactor(30));
    // The expected 48 applies to the daytime pace, so the test first makes sure that it is day.
    ASSERT_TRUE(sky.Clock().IsDay());
    rt.Step(0.1);
    // 1440 / (1 x 30) is 48, and over 0.1 s that gives 4.8.
    EXPECT_NEAR(sky.CloudTravelSpeed(), 48 * 0.1f, 1e-4) << "1440 / 30 minutes, not 1440 / 1";

    // Standing still must bring the speed back to 0; a value kept from the last frame would let
    // the clouds drift on.
    sky.Clock().SetSimulating(false);
    // Taken after the clock is stopped and before the step, so the exact comparison covers that
    // one step.
    const Vector3 stood = cloud->transform().localPosition();
    rt.Step(0.1);
    EXPECT_EQ(sky.CloudTravelSpeed(), 0);
    EXPECT_EQ(cloud->transform().localPosition(), stood) << "a standing clock stops the clouds";
}

// Reads the fog density back from the render system, where the controller puts it, and not from
// the controller.
TEST(FogOfTheWeather, ThickInFogLightInRainAndSnowNoneWhenClear) {
    engine::Runtime rt;
    auto render = std::make_shared<engine::render::RenderSystem>(nullptr);
    rt.AddSystem(render);
    engine::env::SkyTimeWeather sky;
    // Fog sits at index 1 here, so this order differs from the index constants used by the
    // fixture.
    sky.Weather().SetTypes({{"Clear"}, {"Fog"}, {"Rain"}, {"Snow"}});
    auto* fog = Object::Create("Sky")->AddComponent<FogAdditionalController>();
    fog->environmentManager = &sky;
    float density[4];
    for (int i = 0; i < 4; ++i) {
        // Switching at once avoids a blend, so each density belongs to one weather alone.
        sky.Weather().SetImmediately(sky.Weather().Types()[i]);
        // The density is updated by the step and must be read after it.
        rt.Step(1.0 / 60);
        density[i] = render->fog().density;
    }
    EXPECT_EQ(density[0], 0);
    // Fog has to be more than twice as dense as rain, while snow merely has to have some; rain and
    // snow are not ranked.
    EXPECT_GT(density[1], 2 * density[2]);
    EXPECT_GT(density[2], 0);
    EXPECT_GT(density[3], 0);
}

}  // namespace
}  // namespace Velmara3D::World::Environment
