// SPDX-License-Identifier: MIT
// The shipped site's colliders: ground, roads, hollow buildings with walls,
// ceilings and door openings, fountains, switches and checkpoint triggers;
// and a person walking in through a door.
#include <gtest/gtest.h>

#include <string>

#include "engine/character/CharacterLocomotion.h"
#include "engine/character/CreateCharacter.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsSystem.h"
#include "src/world/site/BuildSiteColliders.h"
#include "src/world/site/BuildSiteGeometry.h"
#include "src/world/site/CreateSite.h"
#include "src/world/site/CreateSitePhysics.h"
#include "src/world/site/SiteRoot.h"

namespace Velmara3D::World {
namespace {

using engine::Vector3;
using engine::physics::QueryFilter;
using engine::physics::QueryTriggerInteraction;

// The path of a hit's object below the site root ("Buildings/library/Colliders/Wall 2").
std::string PathOf(const engine::Object* o) {
    std::string path;
    for (; o && o->name() != kSiteObjectName; o = o->parent()) path = path.empty() ? o->name() : o->name() + "/" + path;
    return path;
}

class SiteColliders : public ::testing::Test {
  protected:
    void SetUp() override {
        site = CreateSite(nullptr, std::string(VELMARA_SOURCE_DIR) + "/" + kSiteAssetPath);
        ASSERT_NE(site, nullptr);
        world = &CreateSitePhysics(rt, *rt.activeScene(), site, false);
        data = &site->GetComponent<SiteRoot>()->data;
    }
    std::string Hit(Vector3 origin, Vector3 dir, QueryFilter f = {}) {
        auto hit = world->Raycast(origin, dir, 500, f);
        return hit ? PathOf(hit->object()) : "nothing";
    }
    engine::Runtime rt;
    engine::Object* site = nullptr;
    engine::physics::PhysicsWorld* world = nullptr;
    const SiteData* data = nullptr;
};

TEST_F(SiteColliders, GroundAndRoadsAreStoodOn) {
    auto ground = world->Raycast({-130, 10, 130}, {0, -1, 0});
    ASSERT_TRUE(ground);
    EXPECT_EQ(PathOf(ground->object()), "Ground");
    EXPECT_NEAR(ground->point.y, data->ground.height, 1e-3f);
    // The avenue runs along x = 0.
    auto road = world->Raycast({0, 10, -70}, {0, -1, 0});
    ASSERT_TRUE(road);
    EXPECT_EQ(PathOf(road->object()).rfind("Roads/Road ", 0), 0u);
    EXPECT_NEAR(road->point.y, kRoadLiftMetres, 1e-3f);
}

TEST_F(SiteColliders, BuildingsAreHollowWithWallsCeilingsAndADoorway) {
    // The library spans x -88..-60, z -88..-56, four floors of 3.8 m; its
    // main door stands on the north wall at x = -74.
    EXPECT_EQ(Hit({-50, 1, -80}, {-1, 0, 0}).rfind("Buildings/library/Colliders/Wall ", 0), 0u);
    // Inside, a ray to the east meets the inside of the east wall.
    auto inside = world->Raycast({-74, 1, -70}, {1, 0, 0});
    ASSERT_TRUE(inside);
    EXPECT_NEAR(inside->point.x, -60 - kWallThicknessMetres, 0.01f);
    // Up from the ground floor: the first ceiling; from above: the roof.
    EXPECT_EQ(Hit({-74, 1, -70}, {0, 1, 0}), "Buildings/library/Colliders/Ceiling F1");
    auto roof = world->Raycast({-74, 50, -70}, {0, -1, 0});
    ASSERT_TRUE(roof);
    EXPECT_EQ(PathOf(roof->object()), "Buildings/library/Colliders/Ceiling F4");
    EXPECT_NEAR(roof->point.y, 4 * 3.8f, 0.01f);
    // Through the doorway at 1 m the ray reaches the far (south) wall...
    auto through = world->Raycast({-74, 1, -50}, {0, 0, -1});
    ASSERT_TRUE(through);
    EXPECT_NEAR(through->point.z, -88 + kWallThicknessMetres, 0.01f);
    // ...beside the doorway the north wall stops it, and above it the lintel.
    auto beside = world->Raycast({-70, 1, -50}, {0, 0, -1});
    ASSERT_TRUE(beside);
    EXPECT_NEAR(beside->point.z, -56, 0.01f);
    const std::string above = Hit({-74, 3, -50}, {0, 0, -1});
    EXPECT_EQ(above.rfind("Buildings/library/Colliders/Wall ", 0), 0u);
    EXPECT_NE(above.find(" above"), std::string::npos) << above;
}

TEST_F(SiteColliders, PropsStandWhereTheSiteSaysAndCheckpointsAreTriggers) {
    const auto& f = data->fountains.front();
    EXPECT_EQ(Hit(f.position + Vector3{0, 0.25f, -10}, {0, 0, 1}), "Props/Fountain " + f.id);
    const auto& sw = data->switches.front();
    EXPECT_EQ(Hit(sw.position + Vector3{0, 1, -5}, {0, 0, 1}), "Props/Switch " + sw.id);
    const auto& cp = data->checkpoints.front();
    const std::string name = "Props/Checkpoint " + std::to_string(cp.checkpointNumber);
    EXPECT_EQ(Hit(cp.position + Vector3{0, 1, -5}, {0, 0, 1}), name);
    EXPECT_NE(Hit(cp.position + Vector3{0, 1, -5}, {0, 0, 1},
                  QueryFilter(engine::physics::kAllLayers, QueryTriggerInteraction::Ignore)),
              name);
}

TEST_F(SiteColliders, APersonWalksInThroughTheDoorwayButNotThroughTheWall) {
    engine::character::CharacterOptions o;
    o.position = {-74, 0, -50};
    o.yawDegrees = 180;  // facing -z, toward the door
    o.withCamera = false;
    auto* person = engine::character::CreateCharacter(nullptr, o)->GetComponent<engine::character::CharacterLocomotion>();
    o.position = {-66, 0, -50};
    o.name = "Beside";
    auto* beside = engine::character::CreateCharacter(nullptr, o)->GetComponent<engine::character::CharacterLocomotion>();
    for (int i = 0; i < 300; ++i) {
        person->rawInputVector = beside->rawInputVector = {0, 1};
        rt.Step(1.0 / 60);
    }
    EXPECT_LT(person->transform().position().z, -60.0f);  // inside the library
    EXPECT_NEAR(person->transform().position().y, data->ground.height, 0.05f);
    EXPECT_GT(beside->transform().position().z, -56.0f);  // stopped at the wall
}

TEST(SitePhysicsOnTheServer, IsAQueryOnlyWorldThatStillAnswersRays) {
    engine::Runtime rt;
    engine::Object* site = CreateSite(nullptr, std::string(VELMARA_SOURCE_DIR) + "/" + kSiteAssetPath);
    ASSERT_NE(site, nullptr);
    auto& world = CreateSitePhysics(rt, *rt.activeScene(), site, true);
    EXPECT_FALSE(world.settings().simulate);
    rt.StepSeconds(0.5, 0.02);
    EXPECT_EQ(world.stepCount(), 0u);
    EXPECT_TRUE(world.Raycast({-50, 1, -80}, {-1, 0, 0}));
}

}  // namespace
}  // namespace Velmara3D::World
