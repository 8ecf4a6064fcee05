// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "tests/physics/PhysicsTestScene.h"

namespace engine::physics {
namespace {

using test::PhysicsTestScene;

constexpr double kFrame = 1.0 / 50;  // one fixed step per frame

Rigidbody* Crate(PhysicsTestScene& s, Vector3 position, float mass = 1) {
    Object* o = s.rt.CreateObject("Crate");
    o->transform().SetPosition(position);
    o->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    auto* b = o->AddComponent<Rigidbody>();
    b->SetMass(mass);
    return b;
}

TEST(RigidbodyTest, FallsUnderGravityAndComesToRestOnTheGround) {
    PhysicsTestScene s;
    s.Ground();
    Rigidbody* crate = Crate(s, {0, 5, 0});
    s.rt.StepSeconds(0.5, kFrame);
    // Free fall: about g t^2 / 2 = 1.23 m in 0.5 s.
    EXPECT_NEAR(crate->transform().position().y, 5 - 1.23f, 0.1f);
    EXPECT_LT(crate->velocity().y, -4.0f);
    s.rt.StepSeconds(3, kFrame);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(crate->velocity().Magnitude(), 0.0f, 0.05f);
}

TEST(RigidbodyTest, ForceGivesMassTimesAccelerationAndModesScaleAlike) {
    PhysicsTestScene s;
    s.world.SetGravity({0, 0, 0});
    Rigidbody* a = Crate(s, {0, 0, 0}, 2);
    Rigidbody* b = Crate(s, {10, 0, 0}, 2);
    Rigidbody* c = Crate(s, {20, 0, 0}, 2);
    s.rt.Step(kFrame);
    // 1 s of 4 N on 2 kg gives 2 m/s; an impulse of 4 N s gives it at once.
    for (int i = 0; i < 50; ++i) {
        a->AddForce({0, 0, 4});
        b->AddForce({0, 0, 2}, ForceMode::Acceleration);
        s.rt.Step(kFrame);
    }
    c->AddForce({0, 0, 4}, ForceMode::Impulse);
    EXPECT_NEAR(a->velocity().z, 2.0f, 0.01f);
    EXPECT_NEAR(b->velocity().z, 2.0f, 0.01f);
    EXPECT_NEAR(c->velocity().z, 2.0f, 0.01f);
    // The engine's +z is +z of the transform as well.
    EXPECT_GT(a->transform().position().z, 0.9f);
}

TEST(RigidbodyTest, ForceAtAPointOffTheCentreTurnsTheBodyTheEngineWay) {
    PhysicsTestScene s;
    s.world.SetGravity({0, 0, 0});
    Rigidbody* crate = Crate(s, {0, 0, 0});
    s.rt.Step(kFrame);
    // Pushing +z at the right edge (+x) turns +z toward -x... in a
    // left-handed frame that is a negative turn about +y.
    crate->AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(crate->velocity().z, 1.0f, 1e-3f);
    EXPECT_LT(crate->angularVelocity().y, -0.1f);
    EXPECT_NEAR(crate->angularVelocity().x, 0.0f, 1e-4f);
    s.rt.StepSeconds(0.2, kFrame);
    Vector3 e = crate->transform().rotation().EulerAngles();
    EXPECT_GT(e.y, 180.0f);  // turned to a negative yaw, read in [0, 360)
    // The same turn from a torque about -y.
    Rigidbody* other = Crate(s, {5, 0, 0});
    s.rt.Step(kFrame);
    other->AddTorque({0, -1, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(other->angularVelocity().y, -1.0f, 1e-3f);
}

TEST(RigidbodyTest, CentreOfMassMovesWhereForcesActWithoutTurning) {
    PhysicsTestScene s;
    s.world.SetGravity({0, 0, 0});
    Rigidbody* crate = Crate(s, {0, 0, 0});
    crate->SetCenterOfMass({0.5f, 0, 0});
    EXPECT_NEAR(crate->worldCenterOfMass().x, 0.5f, 1e-5f);
    s.rt.Step(kFrame);
    // Through the centre of mass: no turn, even though it is off the box's middle.
    crate->AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(crate->angularVelocity().Magnitude(), 0.0f, 1e-4f);
    s.rt.StepSeconds(0.5, kFrame);
    EXPECT_NEAR(crate->transform().position().z, 0.5f, 0.03f);
    EXPECT_NEAR(crate->transform().position().x, 0.0f, 1e-3f);
}

TEST(RigidbodyTest, DragSlowsAndGravityCanBeSwitchedOff) {
    PhysicsTestScene s;
    Rigidbody* floating = Crate(s, {0, 0, 0});
    floating->SetUseGravity(false);
    floating->SetDrag(1);
    s.rt.Step(kFrame);
    floating->SetVelocity({0, 0, 1});
    s.rt.Step(kFrame);
    EXPECT_NEAR(floating->velocity().z, 0.98f, 1e-3f);
    EXPECT_NEAR(floating->velocity().y, 0.0f, 1e-5f);
}

TEST(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    PhysicsTestScene s;
    s.Ground();
    Rigidbody* pusher = Crate(s, {-2, 0.5f, 0});
    pusher->SetKinematic(true);
    Rigidbody* crate = Crate(s, {0, 0.5f, 0});
    s.rt.Step(kFrame);
    for (int i = 0; i < 50; ++i) {
        pusher->MovePosition(pusher->transform().position() + Vector3{0.04f, 0, 0});
        s.rt.Step(kFrame);
    }
    EXPECT_NEAR(pusher->transform().position().x, 0.0f, 1e-3f);
    EXPECT_GT(crate->transform().position().x, 0.8f);
    EXPECT_EQ(pusher->velocity(), Vector3{});
}

TEST(RigidbodyTest, WritingTheTransformTeleportsAndSwitchingKindKeepsTheBody) {
    PhysicsTestScene s;
    s.Ground();
    Rigidbody* crate = Crate(s, {0, 0.5f, 0});
    s.rt.Step(kFrame);
    crate->transform().SetPosition({7, 3, -2});
    s.rt.Step(kFrame);
    EXPECT_NEAR(crate->transform().position().x, 7.0f, 1e-4f);
    EXPECT_NEAR(crate->transform().position().z, -2.0f, 1e-4f);
    EXPECT_LT(crate->transform().position().y, 3.0f);
    crate->SetKinematic(true);
    s.rt.StepSeconds(1, kFrame);
    const float heldAt = crate->transform().position().y;
    s.rt.StepSeconds(0.5, kFrame);
    EXPECT_EQ(crate->transform().position().y, heldAt);
    crate->SetKinematic(false);
    s.rt.StepSeconds(0.5, kFrame);
    EXPECT_LT(crate->transform().position().y, heldAt);
    EXPECT_EQ(s.world.bodyCount(), 1u);
}

}  // namespace
}  // namespace engine::physics
