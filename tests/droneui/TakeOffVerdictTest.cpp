// SPDX-License-Identifier: MIT
// The preparation mode's take-off check against a real physics world: a
// person's view ray toward a small scene per row (a wall, flat ground near
// and far, a post beside the spot, a branch above it, a 4 cm step inside the
// footprint), each giving its result code and text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/modes/DroneMode/DronePreparationModeController.h"

namespace {

using namespace Tolvik::VavodIdudazore;
using engine::Object;
using engine::Vector3;

// A static box with its top face (or its -z face for a wall) where the row wants it.
Object* Box(engine::Runtime& rt, Vector3 centre, Vector3 size) {
    Object* o = rt.CreateObject("Box");
    o->transform().SetPosition(centre);
    o->AddComponent<engine::physics::BoxCollider>()->SetSize(size);
    return o;
}

// Ground whose top is at y = 0 around the origin.
void Ground(engine::Runtime& rt) { Box(rt, {0, -0.5f, 0}, {40, 1, 40}); }

struct VerdictCase {
    const char* name;
    std::function<void(engine::Runtime&)> build;
    Vector3 eye;        // where the view ray starts
    Vector3 direction;  // where it looks
    int code;
    const char* text;
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class TakeOffVerdictTest : public ::testing::TestWithParam<VerdictCase> {
  protected:
    TakeOffVerdictTest() {
        engine::physics::CreatePhysicsWorld(rt, *rt.activeScene());
        mode = rt.CreateObject("Preparation")->AddComponent<DronePreparationModeController>();
        mode->SetEnabled(false);  // not networked: only the check is under test
        mode->maxRayDistance = 6;
        mode->minRayDistance = 1.5f;
        mode->droneExtent = {0.5f, 0.2f, 0.5f};
        mode->droneTakeOffSafeRadius = 1;
        mode->horizontalSteps = 30;
        mode->upperSafeDistance = 3;
        mode->verticalSteps = 0.25f;
    }
    engine::Runtime rt;
    DronePreparationModeController* mode = nullptr;
};

TEST_P(TakeOffVerdictTest, GivesTheCodeAndTextOfTheSpot) {
    const VerdictCase& c = GetParam();
    c.build(rt);
    rt.Step(1.0 / 60);  // colliders join the world
    engine::physics::PhysicsWorld* world = engine::physics::PhysicsWorld::Of(mode->object());
    ASSERT_NE(world, nullptr);
    auto hit = world->Raycast(c.eye, c.direction.Normalized(), mode->maxRayDistance, mode->layerMask);
    const int code = mode->JudgeViewHit(hit ? &*hit : nullptr);
    EXPECT_EQ(code, c.code);
    EXPECT_STREQ(TakeOffVerdictText(code), c.text);
}

// The person stands 3 m south of the spot at the origin, eyes at 1.6 m.
constexpr Vector3 kEye{0, 1.6f, -3};
constexpr Vector3 kAtSpot{0, -1.6f, 3};

INSTANTIATE_TEST_SUITE_P(
    Spots, TakeOffVerdictTest,
    ::testing::Values(
        VerdictCase{"WallIsTooFar",
                    [](auto& rt) {
                        Ground(rt);
                        Box(rt, {0, 2, 1}, {6, 4, 0.4f});
                    },
                    kEye, {0, 0, 1}, 0, "drone-preparation-too-far"},
        VerdictCase{"NothingWithinReachIsTooFar", [](auto& rt) { Ground(rt); }, kEye, {0, 0.2f, 1}, 0,
                    "drone-preparation-too-far"},
        VerdictCase{"FlatSpotOneMetreAwayIsTooClose", [](auto& rt) { Ground(rt); }, {0, 0.8f, -0.6f}, {0, -0.8f, 0.6f},
                    5, "drone-preparation-too-close"},
        VerdictCase{"PostBesideTheSpotIsAnObstacle",
                    [](auto& rt) {
                        Ground(rt);
                        Box(rt, {0.8f, 1, 0}, {0.2f, 2, 0.2f});
                    },
                    kEye, kAtSpot, 1, "drone-preparation-horizontal-obstacle"},
        VerdictCase{"BranchAboveIsAnUpperObstacle",
                    [](auto& rt) {
                        Ground(rt);
                        Box(rt, {0.2f, 2, 0}, {0.4f, 0.1f, 0.4f});
                    },
                    kEye, kAtSpot, 4, "drone-preparation-upper-obstacle"},
        VerdictCase{"StepOfFourCentimetresIsABump",
                    [](auto& rt) {
                        Ground(rt);
                        Box(rt, {0, 0.02f, 1.4f}, {4, 0.04f, 3});  // raised from z = -0.1 on
                    },
                    kEye, {0, -1.56f, 3}, 2, "drone-preparation-bump"},
        VerdictCase{"FlatOpenSpotIsReady", [](auto& rt) { Ground(rt); }, kEye, kAtSpot, 10,
                    "drone-preparation-ready"}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

TEST(TakeOffVerdictSettingsTest, ANonPositiveStepIsNamedAndRefusesEverySpot) {
    engine::Runtime rt;
    engine::physics::CreatePhysicsWorld(rt, *rt.activeScene());
    auto* mode = rt.CreateObject("Preparation")->AddComponent<DronePreparationModeController>();
    mode->SetEnabled(false);
    EXPECT_EQ(mode->InvalidSetting(), std::nullopt);
    mode->verticalSteps = 0;
    EXPECT_EQ(mode->InvalidSetting(), std::optional<std::string>("verticalSteps"));
    EXPECT_EQ(mode->ValidateTakeOffPosition({}), 0);
    mode->verticalSteps = 1;
    mode->horizontalSteps = -30;
    EXPECT_EQ(mode->InvalidSetting(), std::optional<std::string>("horizontalSteps"));
    EXPECT_EQ(mode->ValidateTakeOffPosition({}), 0);
}

}  // namespace
