// SPDX-License-Identifier: MIT
// The road net's build, its neighbour lists and the location of a point on it.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "tests/roads/RoadNetFixture.h"

namespace Velmara3D::Functions::Navigation::RoadSystem::testing {
namespace {

using engine::Vector3;

// One net holding every location case: a flat edge without height band, a
// sloped edge with a thin band, a junction, an edge across a chunk, two
// overlapping chunks, two close nodes off the roads, a degenerate edge.
class Location : public RoadNetFixture {
  protected:
    RoadNetNode *n0, *n1, *n2, *n3, *n6, *n7, *n8;
    RoadNetEdge *flat, *side, *slope, *across, *degenerate;
    RoadNetChunk *listedFirst, *listedSecond;

    void SetUp() override {
        n0 = Node({0, 0, 0});
        n1 = Node({20, 0, 0});
        n2 = Node({20, 0, 20});
        n3 = Node({40, 10, 0}, 0.5f);
        RoadNetNode* n4 = Node({-40, 0, -15}, 0.5f);
        RoadNetNode* n5 = Node({-5, 0, -15}, 0.5f);
        n6 = Node({60, 0, 60});
        n7 = Node({63, 0, 60});
        n8 = Node({80, 0, 80});
        RoadNetNode* n9 = Node({80, 0, 80});
        flat = Edge(n0, n1, 2, 0, 0);
        side = Edge(n1, n2, 2);
        slope = Edge(n1, n3, 2, 0.1f, 0.1f);
        across = Edge(n4, n5, 1);
        degenerate = Edge(n8, n9, 3);
        auto corner = [&](float x, float z) { return Node({x, 0, z}, 0.1f); };
        // Listed first although its id is higher: the list order decides.
        listedFirst = Chunk({corner(-30, -30), corner(-10, -30), corner(-10, -10), corner(-30, -10)}, 9);
        listedSecond = Chunk({corner(-20, -40), corner(0, -40), corner(0, -20), corner(-20, -20)}, 1);
        Build();
    }
};

struct LocationCase {
    const char* name;
    Vector3 point;
    // Which element: "flat", "side", "slope", "across", "first", "second", "n2", "n6", "n8", or "" for off the net.
    const char* element;
    float proportion;
    float offset;
};

class LocationTable : public Location, public ::testing::WithParamInterface<LocationCase> {
  protected:
    RoadNetElement* Named(const std::string& e) {
        if (e == "flat") return flat;
        if (e == "side") return side;
        if (e == "slope") return slope;
        if (e == "across") return across;
        if (e == "first") return listedFirst;
        if (e == "second") return listedSecond;
        if (e == "n2") return n2;
        if (e == "n6") return n6;
        if (e == "n8") return n8;
        return nullptr;
    }
};

TEST_P(LocationTable, LocatesThePointAsThePartOrdersIt) {
    const LocationCase& c = GetParam();
    const std::optional<OnRoadPosition> at = manager->GetOnRoadPosition(c.point);
    RoadNetElement* want = Named(c.element);
    if (!want) {
        EXPECT_FALSE(at.has_value());
        return;
    }
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(at->belongingElement, want);
    EXPECT_NEAR(at->proportion, c.proportion, 1e-4f);
    EXPECT_NEAR(at->offset, c.offset, 1e-4f);
    EXPECT_EQ(at->originalPosition, c.point);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocationTable,
    ::testing::Values(
        // w is zero: on the plane passes even a zero height band.
        LocationCase{"ExactlyOnAFlatPlaneWithoutBand", {10, 0, 1}, "flat", 0.5f, 1},
        // The sloped road's plane tilts: at mid-slope, 5 m up, still on it.
        LocationCase{"OnTheTiltedPlaneOfASlope", {30, 5, 1}, "slope", 0.5f, 1},
        LocationCase{"AboveTheSlopesBand", {30, 5.5f, 1}, "", 0, 0},
        // Past the end of the side road (t > 1) but within the end node's radius.
        LocationCase{"PastAnEdgesEndFallsToTheNode", {20, 0, 21.5f}, "n2", 0, 1.5f},
        // At the junction all three roads are at distance 0: the lowest id wins.
        LocationCase{"JunctionTieGoesToTheLowerId", {20, 0, 0}, "flat", 1, 0},
        LocationCase{"EdgeBeforeChunk", {-20, 0, -15}, "across", 20.0f / 35, 0},
        LocationCase{"InTwoChunksTheFirstListedWins", {-15, 0, -25}, "first", 0, 0},
        LocationCase{"InTheSecondChunkOnly", {-5, 0, -35}, "second", 0, 0},
        LocationCase{"TheNearerOfTwoNodes", {61.4f, 0, 60}, "n6", 0, 1.4f},
        // The degenerate edge holds nothing; its first end takes the point.
        LocationCase{"DegenerateEdgeHoldsNoPoint", {80.5f, 0, 80}, "n8", 0, 0.5f},
        LocationCase{"OffTheNet", {500, 0, 500}, "", 0, 0}),
    [](const ::testing::TestParamInfo<LocationCase>& i) { return std::string(i.param.name); });

TEST_F(Location, PositionOnNetAndNeighbourNodesFollowTheElementKind) {
    auto onEdge = manager->GetOnRoadPosition({10, 0, 1});
    ASSERT_TRUE(onEdge);
    EXPECT_EQ(onEdge->PositionOnNet(), (Vector3{10, 0, 0}));
    EXPECT_EQ(*onEdge->NeighborNodes(), (std::vector<RoadNetNode*>{n0, n1}));
    auto inChunk = manager->GetOnRoadPosition({-15, 0, -25});
    ASSERT_TRUE(inChunk);
    EXPECT_EQ(inChunk->PositionOnNet(), (Vector3{-15, 0, -25}));
    EXPECT_EQ(*inChunk->NeighborNodes(), listedFirst->roadNetNodes);
    auto onNode = manager->GetOnRoadPosition({61.4f, 0, 60});
    ASSERT_TRUE(onNode);
    EXPECT_EQ(onNode->PositionOnNet(), n6->PointPosition());
    EXPECT_EQ(*onNode->NeighborNodes(), std::vector<RoadNetNode*>{n6});
    OnRoadPosition none;
    EXPECT_EQ(none.PositionOnNet(), Vector3{});
    EXPECT_FALSE(none.NeighborNodes().has_value());
}

// A location keeps the nodes' places it read until something moves them.
TEST_F(Location, NodesStayLive) {
    const auto before = manager->GetOnRoadPosition({20, 0, 30});
    ASSERT_TRUE(!before || before->belongingElement != side);
    n2->SetPointPosition({20, 0, 40});
    auto at = manager->GetOnRoadPosition({20, 0, 30});
    ASSERT_TRUE(at);
    EXPECT_EQ(at->belongingElement, side);
    EXPECT_NEAR(at->proportion, 0.75f, 1e-5f);

    ASSERT_EQ(manager->GetOnRoadPosition({61.4f, 0, 60})->belongingElement, n6);
    n6->SetPointPosition({161.4f, 0, 60});
    EXPECT_EQ(manager->GetOnRoadPosition({61.4f, 0, 60})->belongingElement, n7);  // the other of the pair
    EXPECT_EQ(manager->GetOnRoadPosition({161.4f, 0, 60})->belongingElement, n6);
}

TEST_F(Location, DegenerateEdgeAnswersWithoutNaN) {
    EXPECT_FALSE(degenerate->IsPointOnRoad({80, 0, 80}));
    const auto [d, p] = degenerate->GetDistanceAndProportion({81, 0, 80});
    EXPECT_FLOAT_EQ(d, 1);
    EXPECT_FLOAT_EQ(p, 0);
    EXPECT_EQ(degenerate->FaceNormal(), Vector3{});
}

// Even-odd rule in the x-z plane.
struct InChunkCase {
    const char* name;
    Vector3 point;
    bool inside;
};

class EvenOdd : public RoadNetFixture, public ::testing::WithParamInterface<InChunkCase> {
  protected:
    RoadNetChunk *diamond, *u;
    void SetUp() override {
        auto n = [&](float x, float z) { return Node({x, 0, z}); };
        diamond = Chunk({n(0, -5), n(5, 0), n(0, 5), n(-5, 0)}, 0, 1, 1);
        // A U opening to +z: its notch (10..20, 10..30) is outside.
        u = Chunk({n(100, 0), n(130, 0), n(130, 30), n(120, 30), n(120, 10), n(110, 10), n(110, 30), n(100, 30)}, 1, 1, 1);
        Build();
    }
};

TEST_P(EvenOdd, CountsCrossingsWithTheHalfOpenRule) {
    const InChunkCase& c = GetParam();
    const bool inside = c.point.x < 50 ? diamond->IsPointInChunk(c.point) : u->IsPointInChunk(c.point);
    EXPECT_EQ(inside, c.inside);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EvenOdd,
    ::testing::Values(
        // The vertical line x = 0 runs through two vertices; each counts once.
        InChunkCase{"VertexAtPointXInside", {0, 0, 0}, true},
        InChunkCase{"VertexAtPointXBelow", {0, 0, -6}, false},
        InChunkCase{"VertexAtPointXAbove", {0, 0, 6}, false},
        InChunkCase{"AboveTheHeightBand", {0, 1.5f, 0}, false},
        InChunkCase{"BelowTheHeightBand", {0, -1.5f, 0}, false},
        InChunkCase{"ConcaveLeftArm", {105, 0, 20}, true},
        InChunkCase{"ConcaveNotch", {115, 0, 20}, false},
        InChunkCase{"ConcaveRightArm", {125, 0, 20}, true},
        InChunkCase{"ConcaveBase", {115, 0, 5}, true},
        InChunkCase{"OutsideBeside", {135, 0, 5}, false}),
    [](const ::testing::TestParamInfo<InChunkCase>& i) { return std::string(i.param.name); });

TEST_F(RoadNetFixture, BuildNumbersWithoutGapsDropsTemporaryAndUnsetEdges) {
    RoadNetNode* a = Node({0, 0, 0});
    RoadNetNode* b = Node({10, 0, 0});
    RoadNetNode* c = Node({20, 0, 0});
    a->nodeName = "Gate";
    RoadNetEdge* e0 = Edge(a, b);
    RoadNetEdge* temp = Edge(b, c);
    temp->temporary = true;
    temp->object().SetName("temp edge");
    Edge(c, nullptr);
    RoadNetEdge* e1 = Edge(b, c);
    e1->edgeName = "Main";
    engine::ScopedLogCapture log;
    Build();
    EXPECT_EQ(Ids(manager->nodes), (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(manager->edges, (std::vector<RoadNetEdge*>{e0, e1}));
    EXPECT_EQ(e0->id, 0);
    EXPECT_EQ(e1->id, 1);
    EXPECT_EQ(rt.FindObject("temp edge"), nullptr);
    EXPECT_EQ(log.Count("has an unset end"), 1);
    EXPECT_EQ(a->object().name(), "Road Net Node 0 (Gate)");
    EXPECT_EQ(b->object().name(), "Road Net Node 1");
    EXPECT_EQ(e1->object().name(), "Road Net Edge 1 (Main)");
    // Links in edge id order; the unset edge linked nothing.
    EXPECT_EQ(b->neighborRoadNetEdges, (std::vector<RoadNetEdge*>{e0, e1}));
    EXPECT_EQ(c->neighborRoadNetEdges, std::vector<RoadNetEdge*>{e1});
    // A second build (the manager's start) gives the same numbers.
    Build();
    EXPECT_EQ(Ids(manager->nodes), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(c->neighborRoadNetEdges, std::vector<RoadNetEdge*>{e1});
}

TEST_F(RoadNetFixture, NeighboursAreEdgesThenChunksEachOnce) {
    RoadNetNode* hub = Node({0, 0, 0});
    RoadNetNode* east = Node({10, 0, 0});
    RoadNetNode* north = Node({0, 0, 10});
    RoadNetNode* far = Node({-30, 0, 0});
    RoadNetNode* c1 = Node({-5, 0, -5});
    RoadNetNode* c2 = Node({-5, 0, 5});
    Edge(hub, far);
    Edge(east, hub);
    Chunk({c1, hub, north});
    Chunk({east, c2, hub});  // east is an edge neighbour already
    Build();
    EXPECT_EQ(hub->NeighborRoadNetNodes(), (std::vector<RoadNetNode*>{far, east}));
    EXPECT_EQ(hub->GetChunkNeighbors(), (std::vector<RoadNetNode*>{c1, hub, north, east, c2}));
    EXPECT_EQ(hub->NeighborRoadNetNodesIncludeChunks(), (std::vector<RoadNetNode*>{far, east, c1, hub, north, c2}));
    EXPECT_EQ(far->NeighborRoadNetNodesIncludeChunks(), std::vector<RoadNetNode*>{hub});
}

TEST_F(RoadNetFixture, TextsAndTheOtherEnd) {
    RoadNetNode* a = Node({1, 2, 3});
    RoadNetNode* b = Node({-4.5f, 0, 0.126f});
    RoadNetNode* stranger = Node({9, 9, 9});
    RoadNetEdge* e = Edge(a, b);
    Build();
    EXPECT_EQ(a->ToString(), "Point#0(1.00, 2.00, 3.00)");
    EXPECT_EQ(e->ToString(), "RoadNetEdge#0( Point#0(1.00, 2.00, 3.00) -> Point#1(-4.50, 0.00, 0.13) )");
    EXPECT_EQ(e->GetOtherPoint(a), b);
    EXPECT_EQ(e->GetOtherPoint(b), a);
    try {
        e->GetOtherPoint(stranger);
        ADD_FAILURE() << "no error for a node that is not an end";
    } catch (const std::invalid_argument& err) {
        EXPECT_STREQ(err.what(), "Provided node is not in this road");
    }
    EXPECT_TRUE(e->IsBetween(b, a));
    EXPECT_FALSE(e->IsBetween(a, a));
    EXPECT_EQ(RoadNetManager::GetEdgeBetweenNodes(a, b), e);
    EXPECT_EQ(RoadNetManager::GetEdgeBetweenNodes(a, stranger), nullptr);
}

}  // namespace
}  // namespace Velmara3D::Functions::Navigation::RoadSystem::testing
