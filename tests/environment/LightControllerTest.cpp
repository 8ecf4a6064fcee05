// SPDX-License-Identifier: MIT
#include "src/world/environment/LightController.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"

namespace Velmara3D::World::Environment {
namespace {

// The evening hour at which the default clock's solar time is `target`
// (solar time falls through the afternoon).
double EveningHourAt(engine::env::SkyTimeWeather& sky, double target) {
    // Bisection: the solar time is above the target at `lo` and not above it at `hi`. Sixty
    // halvings shrink the 12 hours to the limit of a double. The search moves the caller's clock,
    // so the wanted hour must be set again afterwards.
    double lo = 12, hi = 24;
    for (int i = 0; i < 60; ++i) {
        double mid = (lo + hi) / 2;
        sky.Clock().SetTimeOfDay(mid);
        (sky.Clock().SolarTime() > target ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

class LightControllerTest : public ::testing::Test {
  protected:
    // Comes before `site`, whose initialiser already creates an object; members are built in this
    // order.
    engine::Runtime rt;
    engine::env::SkyTimeWeather sky;
    engine::Object* site = engine::Object::Create("Site");
    LightController* controller = nullptr;

    void SetUp() override {
        sky.Clock().SetTimeOfDay(12);
        controller = CreateSiteLamps(*site, sky);
        ASSERT_FALSE(controller->lights.empty());
    }
    int LitCount() const {
        int n = 0;
        // Empty entries count as unlit.
        for (Lamp* l : controller->lights) n += l && l->lit() ? 1 : 0;
        return n;
    }
};

TEST_F(LightControllerTest, LampsGlowOnlyAtOrBelowTheThresholdAndReCheckEveryHalfSecond) {
    rt.Step(1.0 / 60);
    EXPECT_EQ(LitCount(), 0) << "noon";
    Lamp* lamp = controller->lights.front();
    EXPECT_EQ(lamp->head->material.emissiveColor, engine::Color::Black());
    EXPECT_FALSE(lamp->lightPool->activeSelf());

    const double dusk = EveningHourAt(sky, 0.44);
    // The search left the clock at its last probe, hence the explicit set.
    sky.Clock().SetTimeOfDay(dusk);
    rt.Step(0.1);
    EXPECT_EQ(LitCount(), 0) << "not re-checked yet";
    // With the step above this makes 0.7 s, past the half-second check.
    for (int i = 0; i < 6; ++i) rt.Step(0.1);
    EXPECT_EQ(LitCount(), static_cast<int>(controller->lights.size()));
    EXPECT_EQ(lamp->head->material.emissiveColor, lamp->glow);
    EXPECT_TRUE(lamp->lightPool->activeSelf());

    // 0.44 lights the lamps and 0.46 does not, which brackets the threshold between them.
    sky.Clock().SetTimeOfDay(EveningHourAt(sky, 0.46));
    for (int i = 0; i < 7; ++i) rt.Step(0.1);
    EXPECT_EQ(LitCount(), 0) << "just above the threshold";
}

TEST_F(LightControllerTest, EnablingTheSwitchChecksAtOnceAndEmptyEntriesAreSkipped) {
    rt.Step(1.0 / 60);
    controller->SetEnabled(false);
    controller->lights.push_back(nullptr);
    // Night falls while the controller is disabled, and no Step follows, so the lamps can light
    // only through SetEnabled.
    sky.Clock().SetTimeOfDay(22);
    controller->SetEnabled(true);
    // One less, for the null entry added above.
    EXPECT_EQ(LitCount(), static_cast<int>(controller->lights.size()) - 1);
}

}  // namespace
}  // namespace Velmara3D::World::Environment
