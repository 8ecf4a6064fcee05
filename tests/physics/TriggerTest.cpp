// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/physics/PhysicsTestScene.h"

namespace engine::physics {
namespace {

using test::PhysicsTestScene;

// Exercises trigger colliders through the enter and exit events that they raise. An EventLog
// subscribes to a collider and appends a line for each event, so a test compares the whole history
// in order and an extra or repeated event fails it. The tests build a scene, call Watch before the
// first step, run frames of 1/50 s and then read the log.
constexpr double kFrame = 1.0 / 50;

// Records every trigger event of one collider as "enter Other" / "exit Other".
struct EventLog {
    std::vector<std::string> lines;
    SubscriptionBag subs;
    void Watch(Collider& c) {
        // The handlers capture this, so an EventLog must stay at its address once Watch has been
        // called: copying or moving it would leave them writing to the old one.
        subs += c.onTriggerEnter.Subscribe([this](Collider& o) { lines.push_back("enter " + o.object().name()); });
        subs += c.onTriggerExit.Subscribe([this](Collider& o) { lines.push_back("exit " + o.object().name()); });
    }
};

TEST(TriggerTest, ABodyPassingThroughEntersOnceAndExitsOnceOnBothSides) {
    PhysicsTestScene s;
    auto* gate = s.Box("Gate", {0, 0, 0}, {2, 2, 0.5f});
    gate->SetTrigger(true);
    Object* mover = s.rt.CreateObject("Mover");
    mover->transform().SetPosition({0, 0, -3});
    auto* ball = mover->AddComponent<SphereCollider>();
    ball->SetRadius(0.3f);
    auto* body = mover->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    EventLog gateLog, ballLog;
    gateLog.Watch(*gate);
    ballLog.Watch(*ball);
    // The ball overlaps the gate while its centre is within 0.25 + 0.3 = 0.55 of z = 0. That holds
    // from i = 25 to i = 35, eleven frames that must still give a single enter.
    for (int i = 0; i < 60; ++i) {
        mover->transform().SetPosition({0, 0, -3 + 0.1f * i});
        s.rt.Step(kFrame);
    }
    EXPECT_EQ(gateLog.lines, (std::vector<std::string>{"enter Mover", "exit Mover"}));
    EXPECT_EQ(ballLog.lines, (std::vector<std::string>{"enter Gate", "exit Gate"}));
}

TEST(TriggerTest, NoBodyOnEitherSideReportsNothingAndTriggersDoNotPush) {
    PhysicsTestScene s;
    s.Ground();
    auto* zone = s.Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->SetTrigger(true);
    s.Sphere("Still", {0.6f, 0, 0.6f}, 0.3f);  // a kinematic collider without a body
    Object* faller = s.rt.CreateObject("Faller");
    faller->transform().SetPosition({-0.5f, 3, -0.5f});
    faller->AddComponent<SphereCollider>()->SetRadius(0.3f);
    faller->AddComponent<Rigidbody>();
    EventLog log;
    log.Watch(*zone);
    // Two seconds are enough to fall from y = 3 and settle at 0.3. That is still inside the zone,
    // whose top is at y = 1, so no exit is expected.
    s.rt.StepSeconds(2, kFrame);
    // The falling body went through the trigger to the ground.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter Faller"}));
    EXPECT_NEAR(faller->transform().position().y, 0.3f, 0.05f);
}

TEST(TriggerTest, ATriggerUnderABodyIgnoresItsOwnBodyButSeesTheGround) {
    PhysicsTestScene s;
    s.Ground();
    Object* drone = s.rt.CreateObject("Drone");
    drone->transform().SetPosition({0, 2, 0});
    drone->AddComponent<BoxCollider>()->SetSize({1, 0.2f, 1});
    drone->AddComponent<Rigidbody>();
    Object* rotor = s.rt.CreateObject("Rotor", drone);
    rotor->transform().SetLocalPosition({0.5f, 0, 0.5f});
    auto* guard = rotor->AddComponent<SphereCollider>();
    guard->SetRadius(0.2f);
    guard->SetTrigger(true);
    EventLog log;
    log.Watch(*guard);
    s.rt.StepSeconds(0.3, kFrame);
    // The guard overlaps the drone's own box from the start, and after 0.3 s the drone has dropped
    // only about 0.45 m from y = 2, well clear of the ground.
    EXPECT_TRUE(log.lines.empty());
    s.rt.StepSeconds(2, kFrame);
    // At rest the drone's centre is at y = 0.1, and the guard reaches 0.2 below it, into the slab.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter Ground"}));
}

}  // namespace
}  // namespace engine::physics
