// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {
namespace {

TEST(PhysicsSystemTest, StepsEachWorldOncePerFixedStep) {
    Runtime rt;
    PhysicsWorld& world = CreatePhysicsWorld(rt, *rt.activeScene());
    // A second call for the same scene returns the existing world, so colliders cannot be split
    // between two.
    EXPECT_EQ(&CreatePhysicsWorld(rt, *rt.activeScene()), &world);
    // Frames of 10 ms against fixed steps of 20 ms: the world advances on every second frame,
    // which shows that it does not follow the frame rate.
    rt.StepSeconds(1.0, 1.0 / 100);  // 100 frames, 50 fixed steps
    EXPECT_EQ(world.stepCount(), 50u);
}

TEST(PhysicsSystemTest, CollidersMadeBeforeTheWorldJoinItAndLeaveWhenDisabled) {
    Runtime rt;
    Object* o = rt.CreateObject("Early");
    auto* box = o->AddComponent<BoxCollider>();
    rt.Step(0.02);
    // Without a world the collider simply waits; having none is a valid state.
    EXPECT_EQ(box->world(), nullptr);
    PhysicsWorld& world = CreatePhysicsWorld(rt, *rt.activeScene());
    // Creating the world takes in the colliders already in the scene.
    EXPECT_EQ(box->world(), &world);
    EXPECT_EQ(PhysicsWorld::Of(*o), &world);
    // No step has run since the world was made, so a collider can be found by a ray as soon as it
    // has joined.
    EXPECT_TRUE(world.Raycast({0, 0, -5}, {0, 0, 1}));
    o->SetActive(false);
    EXPECT_EQ(world.colliderCount(), 0u);
    EXPECT_FALSE(world.Raycast({0, 0, -5}, {0, 0, 1}));
    // Switching the object back on puts the collider into the same world again.
    o->SetActive(true);
    EXPECT_TRUE(world.Raycast({0, 0, -5}, {0, 0, 1}));
    rt.DestroyImmediate(o);
    EXPECT_EQ(world.colliderCount(), 0u);
}

TEST(PhysicsSystemTest, AQueryOnlyWorldAnswersRaysButSimulatesNothing) {
    Runtime rt;
    PhysicsWorldSettings settings;
    // Turns off the fixed steps only; the queries still work.
    settings.simulate = false;
    PhysicsWorld& world = CreatePhysicsWorld(rt, *rt.activeScene(), settings);
    Object* o = rt.CreateObject("Crate");
    o->transform().SetPosition({0, 5, 0});
    o->AddComponent<BoxCollider>();
    o->AddComponent<Rigidbody>();
    rt.StepSeconds(1, 0.02);
    EXPECT_EQ(world.stepCount(), 0u);
    // An exact comparison is right here, since nothing may write to the transform. A simulated
    // body would have fallen several metres in this second.
    EXPECT_EQ(o->transform().position().y, 5.0f);
    EXPECT_TRUE(world.Raycast({0, 5, -5}, {0, 0, 1}));
    // Moved by hand, it is found where it now is.
    o->transform().SetPosition({0, 0, 0});
    // The step lets the queries see the new position even though the world does not simulate.
    rt.Step(0.02);
    EXPECT_FALSE(world.Raycast({0, 5, -5}, {0, 0, 1}));
    EXPECT_TRUE(world.Raycast({0, 0, -5}, {0, 0, 1}));
}

TEST(PhysicsSystemTest, IgnoredLayerPairsPassThroughEachOther) {
    Runtime rt;
    PhysicsWorld& world = CreatePhysicsWorld(rt, *rt.activeScene());
    world.IgnoreLayerCollision(9, 10);
    // Asked with the layers the other way round, because the order of the pair does not matter.
    EXPECT_TRUE(world.GetIgnoreLayerCollision(10, 9));
    Object* floor = rt.CreateObject("Floor");
    floor->SetLayer(9);
    // The slab is 1 m high, so its top lies at y = 0.
    floor->transform().SetPosition({0, -0.5f, 0});
    auto* slab = floor->AddComponent<BoxCollider>();
    slab->SetSize({10, 1, 10});
    Object* ghost = rt.CreateObject("Ghost");
    ghost->SetLayer(10);
    ghost->transform().SetPosition({0, 1, 0});
    ghost->AddComponent<BoxCollider>();
    ghost->AddComponent<Rigidbody>();
    Object* crate = rt.CreateObject("Crate");
    // Stands 3 m to the side, clear of the ghost but still above the slab, which reaches to x = 5.
    // On a layer that is not ignored, it proves that the floor does hold bodies.
    crate->transform().SetPosition({3, 1, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    rt.StepSeconds(1.5, 0.02);
    // Well below the slab's underside at y = -1, so the ghost has passed through and is not just
    // sinking into it.
    EXPECT_LT(ghost->transform().position().y, -2.0f);
    // A box 1 m high that rests on y = 0 has its centre at 0.5.
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
}

TEST(PhysicsLayersTest, NamesMapToLayersAndMasks) {
    EXPECT_EQ(NameToLayer("Default"), 0);
    EXPECT_EQ(NameToLayer("Ignore Raycast"), 2);
    EXPECT_TRUE(DefineLayer(20, "Test Twenty"));
    // Defining the same number and name again succeeds, but a name that is taken cannot go to
    // another number.
    EXPECT_TRUE(DefineLayer(20, "Test Twenty"));
    EXPECT_FALSE(DefineLayer(21, "Test Twenty"));
    // Layers are bits of a 32-bit mask, so valid numbers run from 0 to 31.
    EXPECT_FALSE(DefineLayer(32, "Too High"));
    EXPECT_FALSE(DefineLayer(-1, "Too Low"));
    EXPECT_EQ(LayerToName(20), "Test Twenty");
    // A number without a layer gives an empty name.
    EXPECT_EQ(LayerToName(40), "");
    // The unknown name adds no bit and spoils nothing: bits 0 and 20 give 1 + 1048576 = 1048577.
    EXPECT_EQ(GetMask({"Default", "Test Twenty", "Nobody"}), (1u << 0) | (1u << 20));
    EXPECT_EQ(kDefaultRaycastLayers & LayerBit(kIgnoreRaycastLayer), 0u);
    // A number out of range falls back to the default layer's bit, so no shift goes beyond the
    // width of the mask.
    EXPECT_EQ(LayerBit(99), LayerBit(kDefaultLayer));
}

}  // namespace
}  // namespace engine::physics
