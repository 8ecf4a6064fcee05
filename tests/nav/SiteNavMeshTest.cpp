// SPDX-License-Identifier: MIT
// The shipped site's navigation mesh and road net: a way between two roads,
// none over the mesh to the raised terrace (its stairs are too steep to walk
// as a slope: an island of the mesh that only the road net reaches), and
// routes over both.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/nav/RecastNavMesh.h"
#include "src/world/roads/NavigationMeshPathFinder.h"
#include "src/world/roads/RoadNetEdge.h"
#include "src/world/roads/RoadNetManager.h"
#include "src/world/roads/RoadNetNode.h"
#include "src/world/roads/SiteRoadNet.h"
#include "src/world/site/CreateSite.h"
#include "src/world/site/SiteRoot.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {
namespace {

using engine::Vector3;
using engine::nav::NavPathStatus;

const Vector3 kMainAvenue{0, 0, -120};
const Vector3 kWestRing{-100, 0, 0};
const Vector3 kTerrace{125, 6, -35};
const Vector3 kGarden{30, 0, -7};

class SiteNav : public ::testing::Test {
  protected:
    static inline std::shared_ptr<engine::nav::RecastNavMesh> mesh;

    static void SetUpTestSuite() {
        engine::Runtime rt;
        engine::Object* site = World::CreateSite(nullptr, std::string(VELMARA_SOURCE_DIR) + "/" + World::kSiteAssetPath);
        ASSERT_NE(site, nullptr);
        mesh = engine::nav::RecastNavMesh::Build(SiteNavGeometry(*site));
    }
    static void TearDownTestSuite() { mesh.reset(); }

    engine::Runtime rt;
    engine::Object* site = World::CreateSite(nullptr, std::string(VELMARA_SOURCE_DIR) + "/" + World::kSiteAssetPath);
    RoadNetManager* manager = nullptr;
    NavigationMeshPathFinder* finder = nullptr;

    void SetUp() override {
        ASSERT_TRUE(mesh);
        engine::Object* net = BuildRoadNet(nullptr, site->GetComponent<World::SiteRoot>()->data);
        manager = net->GetComponent<RoadNetManager>();
        finder = net->GetComponent<NavigationMeshPathFinder>();
        finder->navMesh = mesh;
        rt.StepFrames(1);  // the manager's start builds the net
    }

    std::optional<NavigationPath> Route(Vector3 from, Vector3 to) {
        std::optional<NavigationPath> out;
        auto* host = engine::Object::Create("caller")->AddComponent<engine::Component>();
        host->StartRoutine(manager->NavigateFreely(from, to, [&](NavigationPath p) { out = std::move(p); }));
        for (int i = 0; i < 20 && !out; ++i) rt.StepFrames(1);
        return out;
    }
};

TEST_F(SiteNav, TheMeshJoinsTwoRoads) {
    const auto p = mesh->FindPath(kMainAvenue, kWestRing);
    ASSERT_EQ(p.status, NavPathStatus::Complete);
    ASSERT_GE(p.corners.size(), 2u);
    EXPECT_LT(Vector3::Distance(p.corners.front(), kMainAvenue), 0.5f);
    EXPECT_LT(Vector3::Distance(p.corners.back(), kWestRing), 0.5f);
    const auto steps = finder->SearchForPath(kMainAvenue, kWestRing);
    ASSERT_TRUE(steps);
    EXPECT_LT(Vector3::Distance(steps->back(), kWestRing), 0.5f);
}

TEST_F(SiteNav, TheTerraceIsAnIslandNoWayReaches) {
    const auto p = mesh->FindPath(kMainAvenue, kTerrace);
    EXPECT_NE(p.status, NavPathStatus::Complete);
    EXPECT_FALSE(finder->SearchForPath(kMainAvenue, kTerrace).has_value());
    // From off the net the route is the mesh's alone: not found.
    const auto direct = Route({-130, 0, -130}, kTerrace);
    ASSERT_TRUE(direct);
    EXPECT_FALSE(direct->isFound);
    EXPECT_TRUE(direct->nodes.empty());
    // From a road the road net climbs the stairs to the terrace's corner and
    // the mesh, on the terrace itself, takes the last leg.
    const auto byRoad = Route(kMainAvenue, kTerrace);
    ASSERT_TRUE(byRoad);
    ASSERT_TRUE(byRoad->isFound);
    bool viaTerraceCorner = false;
    for (const PathNode& p : byRoad->nodes)
        viaTerraceCorner = viaTerraceCorner || (p.node && p.node->PointPosition() == Vector3{115, 6, -45});
    EXPECT_TRUE(viaTerraceCorner);
    EXPECT_EQ(byRoad->nodes.back().GetPosition(), kTerrace);
}

TEST_F(SiteNav, BuildingsBlockTheWay) {
    // Straight through the library would be 40 m; the way goes around it.
    const auto p = mesh->FindPath({-74, 0, -52}, {-74, 0, -92});
    ASSERT_EQ(p.status, NavPathStatus::Complete);
    float length = 0;
    for (size_t i = 1; i < p.corners.size(); ++i) length += Vector3::Distance(p.corners[i - 1], p.corners[i]);
    EXPECT_GT(length, 45);
}

TEST_F(SiteNav, TheShippedNetHasItsSlopeChunksAndNoTemporaryEdge) {
    for (RoadNetEdge* e : manager->edges) EXPECT_EQ(e->object().name().find("[Temp]"), std::string::npos);
    EXPECT_EQ(manager->edges.size(), 31u);
    EXPECT_EQ(manager->chunks.size(), 3u);
    const auto onRamp = manager->GetOnRoadPosition({115, 1, 100});
    ASSERT_TRUE(onRamp);
    auto* ramp = dynamic_cast<RoadNetEdge*>(onRamp->belongingElement);
    ASSERT_NE(ramp, nullptr);
    EXPECT_EQ(ramp->edgeName, "Lookout ramp");
    EXPECT_NEAR(onRamp->proportion, 0.5f, 1e-3f);
}

TEST_F(SiteNav, RoutesRunFromRoadsIntoAChunk) {
    const auto route = Route(kMainAvenue, kGarden);
    ASSERT_TRUE(route);
    ASSERT_TRUE(route->isFound);
    const auto points = route->ToVector3List();
    EXPECT_EQ(points.front(), kMainAvenue);
    EXPECT_EQ(points.back(), kGarden);
    EXPECT_GT(route->GetDistance(), Vector3::Distance(kMainAvenue, kGarden));
}

}  // namespace
}  // namespace Velmara3D::Functions::Navigation::RoadSystem
