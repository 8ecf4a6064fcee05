// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/character/CharacterLimits.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/character/CharacterTestScene.h"

namespace engine::character {
namespace {

using test::CharacterTestScene;

// Drives a character through a small physics scene in 1/60 s steps and checks where it ends up. A
// test places its obstacles, spawns the character, usually lets it settle for a few frames, and
// then calls Walk, which writes rawInputVector before each step and clears it at the end. The
// checks read position, yaw, grounded state and ray hits afterwards, with tolerances built from
// the skin width and capsule radius. The settling matters, since a character that has not yet
// found the ground would distort the distances and landing counts.
TEST(CharacterLocomotionTest, StandsOnTheGroundWithItsCapsuleAndBody) {
    CharacterTestScene s;
    CharacterLocomotion* c = s.Character({0, 0.5f, 0});
    s.rt.StepSeconds(1, test::kFrame);
    EXPECT_TRUE(c->grounded());
    EXPECT_NEAR(c->transform().position().y, 0, kSkinWidthMetres + 0.005f);
    ASSERT_NE(c->capsule(), nullptr);
    EXPECT_EQ(c->capsule()->radius(), kCapsuleRadiusMetres);
    ASSERT_NE(c->body(), nullptr);
    EXPECT_TRUE(c->body()->drivenByController());
    EXPECT_EQ(c->object().layer(), kCharacterLayer);
    // A ray from the eyes forward does not see the character's own capsule.
    EXPECT_FALSE(s.world.Raycast(c->LookPosition(), c->LookDirection(), 10));
    // From outside, the capsule is there.
    auto hit = s.world.Raycast({0, 1, -3}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object(), &c->object());
}

TEST(CharacterLocomotionTest, ACapsuleAndBodyThatWereThereFirstMoveToTheCharacterLayer) {
    CharacterTestScene s;
    Object* o = s.rt.CreateObject("Early");
    // Already the size the character gives it, so nothing about its shape changes.
    auto* early = o->AddComponent<physics::CapsuleCollider>();
    early->SetRadius(kCapsuleRadiusMetres);
    early->SetHeight(kCapsuleHeightMetres);
    // Half the height as centre puts the capsule's bottom at the object's origin, so the origin is
    // at the feet.
    early->SetCenter({0, kCapsuleHeightMetres / 2, 0});
    o->AddComponent<physics::Rigidbody>()->SetKinematic(true);
    s.rt.Step(test::kFrame);  // the capsule is in the world, on the default layer
    auto* c = o->AddComponent<CharacterLocomotion>();
    s.rt.Step(test::kFrame);
    EXPECT_FALSE(s.world.Raycast({0, 1, -3}, {0, 0, 1}, 10, kViewRayLayers)) << "left out of view rays";
    // The same ray with the default layers still hits, which shows that the miss above comes from
    // the layer and not from a lost capsule.
    EXPECT_TRUE(s.world.Raycast({0, 1, -3}, {0, 0, 1}, 10));
    EXPECT_EQ(c->capsule()->radius(), kCapsuleRadiusMetres);
}

TEST(CharacterLocomotionTest, WalksAtItsSpeedAndStopsAtAWall) {
    CharacterTestScene s;
    s.Box("Wall", {0, 1.5f, 4.1f}, {6, 3, 0.2f});  // face at z = 4
    CharacterLocomotion* c = s.Character({0, 0, 0});
    s.rt.StepSeconds(0.2, test::kFrame);
    s.Walk(*c, {0, 1}, 1.0);
    EXPECT_NEAR(c->transform().position().z, kWalkSpeedMetresPerSecond * 1.0f, 0.1f);
    // At about 2 m/s, three more seconds would carry it to roughly z = 8 without the wall, so it
    // spends most of this time pushing against the face.
    s.Walk(*c, {0, 1}, 3.0);
    const float z = c->transform().position().z;
    EXPECT_LE(z, 4 - kCapsuleRadiusMetres + 1e-3f);
    // The lower bound keeps the capsule from stopping visibly short: two skin widths and a
    // centimetre are all the gap allowed.
    EXPECT_GE(z, 4 - kCapsuleRadiusMetres - 2 * kSkinWidthMetres - 0.01f);
    EXPECT_NEAR(c->transform().position().y, 0, 0.03f);
    // Walking diagonally into the wall slides along it.
    s.Walk(*c, {1, 1}, 1.0);
    EXPECT_GT(c->transform().position().x, 0.9f);
    EXPECT_LE(c->transform().position().z, 4 - kCapsuleRadiusMetres + 1e-3f);
}

// One obstacle and whether the character must get over it. The kind decides how size is read and
// which geometry the test builds.
struct ObstacleCase {
    const char* name;
    enum Kind { Step, Slope, Stairs } kind;
    float size;  // step height (m) or slope angle (degrees)
    bool climbed;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
    // instead of its raw bytes.
    friend void PrintTo(const ObstacleCase& c, std::ostream* os) { *os << c.name; }
};

class Obstacles : public ::testing::TestWithParam<ObstacleCase> {};

// Each case walks straight at an obstacle that begins at z = 2. Success means standing on its top,
// and refusal means never getting the centre past z = 2 or the feet off the ground.
TEST_P(Obstacles, AreClimbedWithinTheLimitsOnly) {
    const ObstacleCase& k = GetParam();
    CharacterTestScene s;
    float top = 0;
    switch (k.kind) {
        case ObstacleCase::Step:
            top = k.size;
            s.Box("Step", {0, k.size / 2, 7}, {4, k.size, 10});  // near face at z = 2
            break;
        case ObstacleCase::Slope:
            top = 1.5f;
            // The run depends on the angle: at 20 degrees a rise of 1.5 m needs about 4.1 m, so
            // the flat top starts near z = 6.1, still within reach of a four second walk.
            s.Ramp(k.size, 2, top);
            break;
        case ObstacleCase::Stairs:
            // Eight steps of `size` rise and 0.3 m tread from z = 2.
            for (int i = 0; i < 8; ++i) {
                const float h = k.size * static_cast<float>(i + 1);
                // Each stair is a full box from the ground up, so there are no gaps beneath. Stair
                // 0 covers z = 2.0 to 2.3 and stair 7 covers 4.1 to 4.4, where the landing takes
                // over. With 0.18 m rises the tops go from 0.18 to 1.44 m.
                s.Box(("Stair " + std::to_string(i)).c_str(), {0, h / 2, 2.15f + 0.3f * i}, {4, h, 0.3f});
            }
            top = 8 * k.size;
            s.Box("Landing", {0, top / 2, 9.4f}, {4, top, 10});  // from z = 4.4
            break;
    }
    CharacterLocomotion* c = s.Character({0, 0, 0});
    s.rt.StepSeconds(0.2, test::kFrame);
    // Four seconds at about 2 m/s cover some 8 m on the flat, enough to pass the obstacle but not
    // to run off the far end of its top.
    s.Walk(*c, {0, 1}, 4.0);
    const Vector3 p = c->transform().position();
    if (k.climbed) {
        EXPECT_NEAR(p.y, top, 0.05f);
        EXPECT_GT(p.z, 4.0f);
        EXPECT_TRUE(c->grounded());
    } else {
        EXPECT_LT(p.y, 0.05f);
        EXPECT_LT(p.z, 2.0f);
    }
}

// The cases that use the limit constants must be climbed, so both limits are inclusive. The lambda
// turns the case name into the test name, which GoogleTest requires to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, Obstacles,
    ::testing::Values(ObstacleCase{"Step10cm", ObstacleCase::Step, 0.10f, true},
                      ObstacleCase{"Step25cm", ObstacleCase::Step, 0.25f, true},
                      ObstacleCase{"StepAtTheLimit", ObstacleCase::Step, kMaxStepHeightMetres, true},
                      ObstacleCase{"Step35cm", ObstacleCase::Step, 0.35f, false},
                      ObstacleCase{"Step50cm", ObstacleCase::Step, 0.50f, false},
                      ObstacleCase{"Slope20Degrees", ObstacleCase::Slope, 20, true},
                      ObstacleCase{"Slope40Degrees", ObstacleCase::Slope, 40, true},
                      ObstacleCase{"SlopeAtTheLimit", ObstacleCase::Slope, kMaxSlopeDegrees, true},
                      ObstacleCase{"Slope50Degrees", ObstacleCase::Slope, 50, false},
                      ObstacleCase{"Slope65Degrees", ObstacleCase::Slope, 65, false},
                      ObstacleCase{"Stairs18cm", ObstacleCase::Stairs, 0.18f, true},
                      ObstacleCase{"Stairs40cm", ObstacleCase::Stairs, 0.40f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterLocomotionTest, WalkingOffAnEdgeFallsAndLands) {
    CharacterTestScene s;
    s.Box("Platform", {0, 1, 0}, {4, 2, 4});  // top at 2 m, edge at z = 2
    CharacterLocomotion* c = s.Character({0, 2, 0});
    s.rt.StepSeconds(0.2, test::kFrame);
    ASSERT_TRUE(c->grounded());
    int landings = 0, takeOffs = 0;
    // Subscribing only after the character has settled keeps the first contact with the platform
    // out of the counts.
    auto sub = c->onGrounded.Subscribe([&](bool g) { (g ? landings : takeOffs)++; });
    // 1.3 s at about 2 m/s ends near z = 2.6, past the edge at 2 but too soon to have landed, so
    // the checks below catch it in mid-fall.
    s.Walk(*c, {0, 1}, 1.3);
    EXPECT_FALSE(c->grounded());
    EXPECT_LT(c->velocity().y, -1.0f);
    // A free fall of 2 m takes about 0.64 s, so this leaves ample time to land.
    s.rt.StepSeconds(1.5, test::kFrame);
    EXPECT_TRUE(c->grounded());
    EXPECT_NEAR(c->transform().position().y, 0, 0.03f);
    EXPECT_GT(c->transform().position().z, 2.0f);
    // Exactly one of each also rules out a grounded state that flickers at the edge or on
    // touchdown.
    EXPECT_EQ(takeOffs, 1);
    EXPECT_EQ(landings, 1);
}

TEST(CharacterLocomotionTest, SteepGroundIsSlidDownNotStoodOn) {
    CharacterTestScene s;
    // A 60 degree face; the character starts just above it a third of the way up.
    s.Ramp(60, 0, 3);
    // A 60 degree face rises 1.73 m per metre, so at z = 1 the surface lies at about 1.73 m and
    // the feet start roughly 0.17 m above it.
    CharacterLocomotion* c = s.Character({0, 1.9f, 1.0f});
    s.rt.StepSeconds(3, test::kFrame);
    EXPECT_LT(c->transform().position().y, 0.05f);
    EXPECT_LT(c->transform().position().z, 0.5f);
}

TEST(CharacterLocomotionTest, HeldBodyNeitherWalksNorFalls) {
    CharacterTestScene s;
    CharacterLocomotion* c = s.Character({0, 3, 0});
    // The body is made kinematic before the first step, so the character never gets a frame in
    // which to fall. That is why the position below can be compared exactly.
    c->body()->SetKinematic(true);
    s.Walk(*c, {0, 1}, 1.0);
    EXPECT_EQ(c->transform().position(), (Vector3{0, 3, 0}));
    EXPECT_TRUE(c->held());
    c->body()->SetKinematic(false);
    // Released, it has to fall from where it was held; 3 m take about 0.8 s.
    s.rt.StepSeconds(2, test::kFrame);
    EXPECT_NEAR(c->transform().position().y, 0, 0.03f);
}

TEST(CharacterLocomotionTest, WalksRelativeToTheCameraYawAndTurnsToward) {
    CharacterTestScene s;
    CharacterLocomotion* c = s.Character({0, 0, 0}, 0, true);
    ASSERT_TRUE(c->cameraController);
    // Yaw 90 looks along +x, so a forward stick must move the character in x and leave z alone.
    c->cameraController->SetYawPitch(90, 10);
    s.Walk(*c, {0, 1}, 1.0);
    EXPECT_NEAR(c->transform().position().x, 2.0f, 0.1f);
    EXPECT_NEAR(c->transform().position().z, 0.0f, 0.01f);
    EXPECT_NEAR(c->yaw(), 90.0f, 0.5f);
    // Strafing left of that view goes toward +z.
    s.Walk(*c, {-1, 0}, 0.5);
    EXPECT_NEAR(c->transform().position().z, 1.0f, 0.1f);
}

TEST(CharacterLocomotionTest, TeleportSetsPositionAndYawAtOnceAndDisablingAroundAWriteWorks) {
    CharacterTestScene s;
    CharacterLocomotion* c = s.Character({0, 0, 0}, 0, true);
    s.rt.StepSeconds(0.5, test::kFrame);
    c->SetPositionAndYaw({10, 0, -5}, 135);
    EXPECT_EQ(c->transform().position(), (Vector3{10, 0, -5}));
    EXPECT_NEAR(c->yaw(), 135, 1e-3f);
    // The camera takes the new yaw in the same call, before a frame has run; otherwise the next
    // camera-relative step would use the old direction.
    EXPECT_NEAR(c->cameraController->yaw(), 135, 1e-3f);
    s.rt.StepSeconds(0.2, test::kFrame);
    // A few frames later it must still be there, so movement has not carried it back to a
    // remembered position.
    EXPECT_NEAR(c->transform().position().x, 10, 1e-3f);

    // The preset teleport: movement and capsule off, transform written, both on.
    c->SetEnabled(false);
    c->capsule()->SetEnabled(false);
    c->transform().SetLocalPosition({-20, 4, 7});
    c->SetEnabled(true);
    c->capsule()->SetEnabled(true);
    s.rt.StepSeconds(1.5, test::kFrame);
    EXPECT_NEAR(c->transform().position().x, -20, 1e-3f);
    EXPECT_NEAR(c->transform().position().z, 7, 1e-3f);
    EXPECT_NEAR(c->transform().position().y, 0, 0.03f);
    // This ray runs from z = -8 to -2 through the earlier spot at z = -5, so a collider that had
    // not followed the written transform would be hit.
    EXPECT_FALSE(s.world.Raycast({10, 1, -8}, {0, 0, 1}, 6));  // no capsule left behind
}

TEST(CharacterLocomotionTest, WithoutAWorldItStaysPut) {
    // A bare Runtime is used instead of the scene, because the scene would create a physics world.
    // The stick is held and the start is 2 m up, so neither walking nor falling may move the
    // character.
    Runtime rt;
    CharacterOptions o;
    o.position = {1, 2, 3};
    o.withCamera = false;
    auto* c = CreateCharacter(nullptr, o)->GetComponent<CharacterLocomotion>();
    c->rawInputVector = {0, 1};
    rt.StepSeconds(0.5, test::kFrame);
    EXPECT_EQ(c->transform().position(), (Vector3{1, 2, 3}));
}

TEST(CharacterLocomotionTest, ADoorLeafFollowsItsHingeAndBlocksOnlyWhenShut) {
    CharacterTestScene s;
    // A wall across z = 4 with a 1.2 m doorway at x -0.6..0.6, and a leaf
    // hinged at its left post: a collider without a body, so it follows its
    // transform. It starts open (swung to lie along the walking direction).
    s.Box("Wall left", {-3.6f, 1.5f, 4.1f}, {6, 3, 0.2f});
    s.Box("Wall right", {3.6f, 1.5f, 4.1f}, {6, 3, 0.2f});
    Object* hinge = s.rt.CreateObject("Hinge");
    // The -90 degree yaw turns the hinge's local x axis toward +z. The leaf's centre, 0.6 m along
    // that axis, then lies at about z = 4.7 and x = -0.6, clear of the doorway.
    hinge->transform().SetPositionAndRotation({-0.6f, 0, 4.1f}, Quaternion::Euler(0, -90, 0));
    Object* leaf = s.rt.CreateObject("Leaf", hinge);
    leaf->transform().SetLocalPosition({0.6f, 1.1f, 0});
    leaf->AddComponent<physics::BoxCollider>()->SetSize({1.2f, 2.2f, 0.06f});
    CharacterLocomotion* c = s.Character({0, 0, 0});
    s.rt.StepSeconds(0.2, test::kFrame);
    s.Walk(*c, {0, 1}, 3.5);
    EXPECT_GT(c->transform().position().z, 5.0f) << "through the open doorway";

    // Back out, shut the leaf, and walk again: the leaf stops it.
    c->SetPositionAndYaw({0, 0, 0}, 0);
    // Only the parent turns. The leaf's centre moves to x = 0, so its 1.2 m width fills the
    // opening from -0.6 to 0.6, and the collider must pick that up from its transform.
    hinge->transform().SetRotation(Quaternion::Identity());
    s.rt.StepSeconds(0.2, test::kFrame);
    s.Walk(*c, {0, 1}, 3.5);
    EXPECT_LT(c->transform().position().z, 4.1f - kCapsuleRadiusMetres);
}

}  // namespace
}  // namespace engine::character
