// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/physics/PhysicsTestScene.h"

namespace engine::physics {
namespace {

using test::PhysicsTestScene;

// Keeps the order of the hits, so comparing the names also checks the sorting.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.object()->name());
    return out;
}

// Three walls across the +z axis at 2, 5 and 8 m; the middle one is a
// trigger, the last one on layer 9.
class RowOfWalls : public ::testing::Test {
  protected:
    // Each wall is 0.2 m thick and centred on its z, so the near faces lie at 1.9, 4.9 and 7.9 m.
    void SetUp() override {
        s.Box("Near", {0, 0, 2}, {4, 4, 0.2f});
        s.Box("Trigger", {0, 0, 5}, {4, 4, 0.2f})->SetTrigger(true);
        s.Box("Far", {0, 0, 8}, {4, 4, 0.2f}, 9);
    }
    PhysicsTestScene s;
};

// The near face is at 2 - 0.1 = 1.9, and the normal points back towards the start of the ray.
TEST_F(RowOfWalls, NearestHitIsTheFirstWallWithPointNormalAndDistance) {
    auto hit = s.world.Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object()->name(), "Near");
    EXPECT_NEAR(hit->distance, 1.9f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 1.9f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
}

// The ray enters and leaves each box, yet each collider is reported once.
TEST_F(RowOfWalls, AllHitsComeNearestFirstOncePerCollider) {
    EXPECT_EQ(Names(s.world.RaycastAll({0, 0, 0}, {0, 0, 1})),
              (std::vector<std::string>{"Near", "Trigger", "Far"}));
    // From behind, the same walls in the opposite order.
    EXPECT_EQ(Names(s.world.RaycastAll({0, 0, 20}, {0, 0, -1})),
              (std::vector<std::string>{"Far", "Trigger", "Near"}));
}

// One ray along the row: the name becomes the test's suffix, and expected lists the hits nearest
// first.
struct MaskCase {
    const char* name;
    QueryFilter filter;
    float maxDistance;
    std::vector<std::string> expected;
};

// Joins the row of walls with the parameter, so each case gets a fresh scene.
class RayMasks : public RowOfWalls, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RayMasks, ReportWhatTheFilterTakesIn) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(Names(s.world.RaycastAll({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.filter)), c.expected);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores. The short ray of 4 m ends before the trigger's face at 4.9 m; an empty
// mask and a zero length both give an empty list.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayMasks,
    ::testing::Values(
        MaskCase{"DefaultTakesEverything", {}, 100, {"Near", "Trigger", "Far"}},
        MaskCase{"OnlyLayer9", QueryFilter(LayerBit(9)), 100, {"Far"}},
        MaskCase{"NotLayer9", QueryFilter(kAllLayers & ~LayerBit(9)), 100, {"Near", "Trigger"}},
        MaskCase{"TriggersIgnored", QueryFilter(kAllLayers, QueryTriggerInteraction::Ignore), 100,
                 {"Near", "Far"}},
        MaskCase{"TriggersCollide", QueryFilter(kAllLayers, QueryTriggerInteraction::Collide), 100,
                 {"Near", "Trigger", "Far"}},
        MaskCase{"ShortRayStopsBeforeTheTrigger", {}, 4, {"Near"}},
        MaskCase{"NoLayers", QueryFilter(0), 100, {}},
        MaskCase{"ZeroDistance", {}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The default filter follows the world's setting, while a filter that says Collide gets the
// trigger whatever the world says.
TEST_F(RowOfWalls, WorldSettingDecidesWhatUseGlobalMeans) {
    s.world.SetQueriesHitTriggers(false);
    EXPECT_EQ(Names(s.world.RaycastAll({0, 0, 0}, {0, 0, 1})), (std::vector<std::string>{"Near", "Far"}));
    EXPECT_EQ(Names(s.world.RaycastAll({0, 0, 0}, {0, 0, 1}, 100,
                                       QueryFilter(kAllLayers, QueryTriggerInteraction::Collide))),
              (std::vector<std::string>{"Near", "Trigger", "Far"}));
}

TEST_F(RowOfWalls, IgnoredColliderAndZeroDirectionHitNothingOfIt) {
    QueryFilter f;
    // Leaves out this one collider only, so the ray goes on to the next wall, the trigger.
    f.ignoreCollider = s.rt.FindObject("Near")->GetComponent<Collider>();
    EXPECT_EQ(s.world.Raycast({0, 0, 0}, {0, 0, 1}, 100, f)->object()->name(), "Trigger");
    // A direction without length cannot be normalised. It gives no hit rather than an error, and
    // 1e-6 already counts as zero.
    EXPECT_FALSE(s.world.Raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(s.world.Raycast({0, 0, 0}, {0, 0, 1e-6f}));
}

// A ray that starts inside a convex collider ignores that collider.
struct InsideCase {
    const char* name;
    int shape;  // 0 box, 1 sphere, 2 capsule
    Vector3 origin;
};

class RayStartingInside : public ::testing::TestWithParam<InsideCase> {};

// Only the collider that holds the origin is skipped; the ray goes on to the wall behind it. The
// last check shows that the container can be hit at all.
TEST_P(RayStartingInside, SkipsTheColliderItStartsInAndHitsWhatLiesBeyond) {
    PhysicsTestScene s;
    Object* o = s.rt.CreateObject("Container");
    switch (GetParam().shape) {
        case 0: o->AddComponent<BoxCollider>()->SetSize({2, 2, 2}); break;
        case 1: o->AddComponent<SphereCollider>()->SetRadius(1); break;
        default: {
            // With radius 0.5 and height 2 the straight part ends at y = 0.5 and the cap at y = 1,
            // so the origin at y = 0.7 lies in the cap.
            auto* c = o->AddComponent<CapsuleCollider>();
            c->SetRadius(0.5f);
            c->SetHeight(2);
        }
    }
    s.Box("Beyond", {0, 0, 5}, {4, 4, 0.2f});
    auto hit = s.world.Raycast(GetParam().origin, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object()->name(), "Beyond");
    // From outside, the same collider is hit.
    EXPECT_EQ(s.world.Raycast({0, 0, -3}, {0, 0, 1})->object()->name(), "Container");
}

// The box reaches z = 1, so 0.99 is just inside and 1 lies exactly on the face, which counts as
// inside too.
INSTANTIATE_TEST_SUITE_P(Shapes, RayStartingInside,
                         ::testing::Values(InsideCase{"BoxCentre", 0, {0, 0, 0}},
                                           InsideCase{"BoxNearItsFace", 0, {0, 0, 0.99f}},
                                           InsideCase{"OnTheBoxSurface", 0, {0, 0, 1}},
                                           InsideCase{"SphereCentre", 1, {0, 0, 0}},
                                           InsideCase{"CapsuleCap", 2, {0, 0.7f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshColliderRay, HitsTheSurfaceFromEitherSide) {
    PhysicsTestScene s;
    auto mesh = std::make_shared<CollisionMesh>();
    // A flat sheet at z = 2 made of two triangles that share the diagonal from corner 0 to corner
    // 2.
    mesh->positions = {{-5, 0, 2}, {5, 0, 2}, {5, 5, 2}, {-5, 5, 2}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    Object* o = s.rt.CreateObject("Sheet");
    // Lowers the sheet so that it spans y from -1 to 4. The rays at y = 0 then meet the inside of
    // a triangle and not the bottom edge.
    o->transform().SetPosition({0, -1, 0});
    o->AddComponent<MeshCollider>()->SetMesh(mesh);
    auto front = s.world.Raycast({0, 0, 0}, {0, 0, 1});
    // Both rays start 2 m from the sheet. A sheet has no inside, so the normal is turned towards
    // whichever side the ray comes from.
    auto back = s.world.Raycast({0, 0, 4}, {0, 0, -1});
    ASSERT_TRUE(front && back);
    EXPECT_NEAR(front->distance, 2.0f, 1e-3f);
    EXPECT_NEAR(front->normal.z, -1.0f, 1e-4f);
    EXPECT_NEAR(back->distance, 2.0f, 1e-3f);
    EXPECT_NEAR(back->normal.z, 1.0f, 1e-4f);
}

// The distance of a sweep is how far the shape travels until it touches, not how far away the
// point of contact is.
TEST_F(RowOfWalls, SweepsStopWhereTheirShapeTouches) {
    auto sphere = s.world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1});
    ASSERT_TRUE(sphere);
    EXPECT_EQ(sphere->object()->name(), "Near");
    // The wall's face at 1.9 less the radius 0.5.
    EXPECT_NEAR(sphere->distance, 1.4f, 0.01f);
    EXPECT_NEAR(sphere->normal.z, -1.0f, 0.01f);

    // A box turned 45 degrees about y reaches the wall with its corner.
    auto box = s.world.BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, Quaternion::Euler(0, 45, 0));
    ASSERT_TRUE(box);
    // The half extents are 0.5, so a corner reaches sqrt(0.25 + 0.25) = 0.7071 ahead and the box
    // stops at about 1.193.
    EXPECT_NEAR(box->distance, 1.9f - 0.7071f, 0.01f);

    // The two points are the centres of the end spheres. The capsule stands upright, so only its
    // radius counts: 1.9 - 0.3 = 1.6.
    auto capsule = s.world.CapsuleCast({0, -0.5f, 0}, {0, 0.5f, 0}, 0.3f, {0, 0, 1}, 100,
                                       QueryFilter(kAllLayers, QueryTriggerInteraction::Ignore));
    ASSERT_TRUE(capsule);
    EXPECT_NEAR(capsule->distance, 1.6f, 0.01f);

    // A sweep passes the trigger when triggers are ignored.
    std::vector<RaycastHit> all = s.world.SphereCastAll({0, 0, 3}, 0.5f, {0, 0, 1}, 100,
                                                        QueryFilter(kAllLayers, QueryTriggerInteraction::Ignore));
    // The sweep starts at z = 3, already past the near wall, so only the far wall is left.
    EXPECT_EQ(Names(all), (std::vector<std::string>{"Far"}));
}

// The first sphere lies wholly inside the box around it, which is left out, so the sweep reports
// the wall ahead.
TEST(SweepStartingInside, LeavesOutWhatItAlreadyOverlaps) {
    PhysicsTestScene s;
    s.Box("Around", {0, 0, 0}, {2, 2, 2});
    s.Box("Ahead", {0, 0, 5}, {4, 4, 0.2f});
    auto hit = s.world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object()->name(), "Ahead");
    // Just touching is not overlapping: a sphere resting on a face hits it at 0.
    auto touching = s.world.SphereCast({0, 0, -1.5f}, 0.5f, {0, 0, 1});
    ASSERT_TRUE(touching);
    EXPECT_EQ(touching->object()->name(), "Around");
    // The centre at -1.5 plus the radius 0.5 puts the front of the sphere exactly on the box's
    // face at z = -1.
    EXPECT_NEAR(touching->distance, 0.0f, 0.01f);
}

TEST(Overlaps, FindWhatTheShapeTouchesAndPenetrationsPushOut) {
    PhysicsTestScene s;
    s.Ground();
    s.Box("Wall", {2, 1, 0}, {0.2f, 2, 4});
    // The sphere reaches down to y = -0.05, below the ground's surface at 0, and out to x = 2.05,
    // past the wall's face at 1.9.
    std::vector<Collider*> touching = s.world.OverlapSphere({1.7f, 0.3f, 0}, 0.35f);
    EXPECT_EQ(touching.size(), 2u);
    EXPECT_TRUE(s.world.OverlapSphere({0, 5, 0}, 0.5f).empty());
    // The box starts at y = 3 and the wall ends at y = 2.
    EXPECT_EQ(s.world.OverlapBox({2, 3.5f, 0}, {0.5f, 0.5f, 0.5f}).size(), 0u);
    // The lower end reaches y = 0.2 - 0.3 = -0.1 and so touches the ground, while the wall at x =
    // 1.9 is far outside the radius.
    EXPECT_EQ(s.world.OverlapCapsule({0, 0.2f, 0}, {0, 1.5f, 0}, 0.3f).size(), 1u);

    // A capsule sunk 0.1 m into the ground is pushed up by 0.1 m.
    auto pens = s.world.CapsulePenetrations({0, 0.2f, 0}, {0, 1.5f, 0}, 0.3f);
    // Must stop the test on failure, since the lines below read the first element.
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(pens[0].collider->object().name(), "Ground");
    // The direction is the way the capsule has to move to get free, and the depth is how far.
    EXPECT_NEAR(pens[0].direction.y, 1.0f, 1e-3f);
    EXPECT_NEAR(pens[0].depth, 0.1f, 0.01f);
}

TEST(QuerySync, QueriesSeeAKinematicColliderWhereItsTransformIs) {
    PhysicsTestScene s;
    auto* door = s.Sphere("Door", {0, 0, 3}, 0.5f);
    EXPECT_TRUE(s.world.Raycast({0, 0, 0}, {0, 0, 1}));
    door->transform().SetPosition({10, 0, 3});
    // No frame runs between the move and the query, so the new position has to be handed to the
    // world by hand.
    s.world.SyncTransforms();
    EXPECT_FALSE(s.world.Raycast({0, 0, 0}, {0, 0, 1}));
    // The runtime marks the world stale every frame.
    door->transform().SetPosition({0, 0, 3});
    // A frame step does the same work as the explicit sync above, so no call to SyncTransforms is
    // needed here.
    s.rt.Step(1.0 / 60);
    EXPECT_TRUE(s.world.Raycast({0, 0, 0}, {0, 0, 1}));
}

}  // namespace
}  // namespace engine::physics
