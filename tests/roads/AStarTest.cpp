// SPDX-License-Identifier: MIT
// Navigate: the table of the search's rules, and a comparison with a plain
// transcription of its list-based steps on random graphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>

#include "tests/roads/RoadNetFixture.h"

namespace Velmara3D::Functions::Navigation::RoadSystem::testing {
namespace {

using engine::Vector3;

// The search exactly as its steps are written: open and closed lists
// searched linearly, records in a map.
AStarPathFindingResult ReferenceNavigate(RoadNetNode* origin, const std::vector<RoadNetNode*>& dest) {
    auto isDest = [&](RoadNetNode* n) { return std::find(dest.begin(), dest.end(), n) != dest.end(); };
    if (isDest(origin)) return {{origin}, 0, true};
    Vector3 c{};
    for (auto* d : dest) c += d->PointPosition();
    c = c / static_cast<float>(dest.size());
    struct Ghf {
        float g, h, f;
        RoadNetNode* parent;
    };
    std::vector<RoadNetNode*> open{origin}, closed;
    std::map<RoadNetNode*, Ghf> rec;
    rec[origin] = {0, 0, 0, nullptr};
    auto in = [](const std::vector<RoadNetNode*>& l, RoadNetNode* n) { return std::find(l.begin(), l.end(), n) != l.end(); };
    while (!open.empty()) {
        RoadNetNode* cur = open.front();
        for (auto* n : open)
            if (rec[n].f < rec[cur].f) cur = n;
        open.erase(std::find(open.begin(), open.end(), cur));
        closed.push_back(cur);
        for (auto* n : cur->NeighborRoadNetNodesIncludeChunks()) {
            if (in(open, n) || in(closed, n)) continue;
            const float g = rec[cur].g + RoadNetNode::Distance(*cur, *n);
            const float h = Vector3::Distance(n->PointPosition(), c);
            rec[n] = {g, h, g + h, cur};
            open.push_back(n);
        }
        for (auto* n : open) {
            if (!isDest(n)) continue;
            AStarPathFindingResult r;
            for (RoadNetNode* p = n; p; p = rec[p].parent) r.path.insert(r.path.begin(), p);
            for (size_t i = 1; i < r.path.size(); ++i) r.pathDistance += RoadNetNode::Distance(*r.path[i - 1], *r.path[i]);
            r.isFound = true;
            return r;
        }
    }
    return {{}, std::numeric_limits<float>::lowest(), false};
}

TEST_F(RoadNetFixture, OriginAmongTheDestinationsIsTheWholePath) {
    RoadNetNode* a = Node({0, 0, 0});
    RoadNetNode* b = Node({10, 0, 0});
    Edge(a, b);
    Build();
    const auto r = RoadNetManager::Navigate(a, {b, a});
    EXPECT_TRUE(r.isFound);
    EXPECT_EQ(r.path, std::vector<RoadNetNode*>{a});
    EXPECT_EQ(r.pathDistance, 0);
}

// X is first reached from P1 (expanded first) and keeps that record, though
// P2 would give it a shorter way; the search returns the longer way.
TEST_F(RoadNetFixture, RecordsFixedAtFirstReachReturnTheLongerWay) {
    RoadNetNode* o = Node({0, 0, 0});
    RoadNetNode* p1 = Node({10, 0, 0});
    RoadNetNode* p2 = Node({5, 0, 3});
    RoadNetNode* x = Node({10, 0, 10});
    RoadNetNode* d = Node({30, 0, 0});
    Edge(o, p1);
    Edge(o, p2);
    Edge(p1, x);
    Edge(p2, x);
    Edge(x, d);
    Build();
    const auto r = RoadNetManager::Navigate(o, d);
    ASSERT_TRUE(r.isFound);
    EXPECT_EQ(r.path, (std::vector<RoadNetNode*>{o, p1, x, d}));
    const float viaP2 = RoadNetNode::Distance(*o, *p2) + RoadNetNode::Distance(*p2, *x) + RoadNetNode::Distance(*x, *d);
    EXPECT_GT(r.pathDistance, viaP2 + 1);
    EXPECT_FLOAT_EQ(r.pathDistance, 10 + 10 + RoadNetNode::Distance(*x, *d));
}

TEST_F(RoadNetFixture, UnreachableAndEmptyDestinationsAreNotFound) {
    RoadNetNode* a = Node({0, 0, 0});
    RoadNetNode* b = Node({10, 0, 0});
    RoadNetNode* island = Node({50, 0, 0});
    Edge(a, b);
    Build();
    for (const auto& dest : {std::vector<RoadNetNode*>{island}, std::vector<RoadNetNode*>{}}) {
        const auto r = RoadNetManager::Navigate(a, dest);
        EXPECT_FALSE(r.isFound);
        EXPECT_TRUE(r.path.empty());
        EXPECT_EQ(r.pathDistance, std::numeric_limits<float>::lowest());
    }
}

TEST_F(RoadNetFixture, TheSearchEndsWhenADestinationEntersTheOpenList) {
    // Both destinations are neighbours of the origin; the first listed
    // neighbour ends the search, though the other is nearer.
    RoadNetNode* o = Node({0, 0, 0});
    RoadNetNode* far = Node({9, 0, 0});
    RoadNetNode* near = Node({1, 0, 0});
    Edge(o, far);
    Edge(o, near);
    Build();
    const auto r = RoadNetManager::Navigate(o, {near, far});
    EXPECT_EQ(r.path, (std::vector<RoadNetNode*>{o, far}));
}

// Positions are kept between searches only while nothing moves: a node
// moved in any way between two searches is seen at its new place, the way
// the transcription (which reads every position afresh) sees it.
struct MoveCase {
    const char* name;
    // Moves node `a` (a child of `group`, itself a child of the net) away.
    std::function<void(RoadNetNode& a, engine::Object& group, engine::Object& elsewhere)> move;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MovedNodes : public RoadNetFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovedNodes, AreSeenAtTheirNewPlaceByTheNextSearch) {
    // o to d by two ways: over a (first the shorter) or over b.
    RoadNetNode* o = Node({0, 0, 0});
    RoadNetNode* b = Node({10, 0, 8});
    RoadNetNode* d = Node({20, 0, 0});
    engine::Object* group = engine::Object::Create("group", net);
    engine::Object* elsewhere = engine::Object::Create("elsewhere", net);
    elsewhere->transform().SetPosition({0, 0, -40});
    RoadNetNode* a = Node({10, 0, 1});
    a->object().SetParent(group);
    Edge(o, a);
    Edge(a, d);
    Edge(o, b);
    Edge(b, d);
    Build();
    const auto before = RoadNetManager::Navigate(o, d);
    ASSERT_EQ(before.path, (std::vector<RoadNetNode*>{o, a, d}));
    GetParam().move(*a, *group, *elsewhere);
    const auto want = ReferenceNavigate(o, {d});
    const auto got = RoadNetManager::Navigate(o, d);
    EXPECT_EQ(got.path, (std::vector<RoadNetNode*>{o, b, d}));
    EXPECT_EQ(Ids(got.path), Ids(want.path));
    EXPECT_EQ(got.pathDistance, want.pathDistance);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MovedNodes,
    ::testing::Values(
        MoveCase{"TheNodeItself", [](RoadNetNode& a, engine::Object&, engine::Object&) { a.SetZ(-30); }},
        MoveCase{"ItsParent",
                 [](RoadNetNode&, engine::Object& g, engine::Object&) { g.transform().SetPosition({0, 0, -30}); }},
        MoveCase{"ItsParentTurned",
                 [](RoadNetNode&, engine::Object& g, engine::Object&) {
                     g.transform().SetRotation(engine::Quaternion::Euler({0, 180, 0}));
                 }},
        MoveCase{"UnderAnotherParentKeepingItsLocalPlace",
                 [](RoadNetNode& a, engine::Object&, engine::Object& e) { a.object().SetParent(&e, false); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A rebuild can give a node another's id without moving anything; each node
// is still seen at its own place.
TEST_F(RoadNetFixture, ARebuildThatSwapsIdsKeepsEachNodeAtItsOwnPlace) {
    RoadNetNode* o = Node({0, 0, 0});
    RoadNetNode* a = Node({10, 0, 1});
    RoadNetNode* b = Node({10, 0, 8});
    RoadNetNode* d = Node({20, 0, 0});
    Edge(o, a);
    Edge(a, d);
    Edge(o, b);
    Edge(b, d);
    Build();
    ASSERT_EQ(RoadNetManager::Navigate(o, d).path, (std::vector<RoadNetNode*>{o, a, d}));
    const int aId = a->id, bId = b->id;
    b->object().SetAsFirstSibling();
    Build();
    ASSERT_NE(a->id, aId);
    ASSERT_NE(b->id, bId);
    EXPECT_EQ(RoadNetManager::Navigate(o, d).path, (std::vector<RoadNetNode*>{o, a, d}));
}

// The build moves every node, then every edge, to the end of its siblings in
// id order, as moving them one by one would; other children keep their order.
TEST_F(RoadNetFixture, BuildPutsNodesThenEdgesLastAmongTheirSiblings) {
    engine::Object* group = engine::Object::Create("group", net);
    RoadNetNode* n0 = Node({0, 0, 0});
    engine::Object::Create("sign", net);
    RoadNetNode* n1 = Node({10, 0, 0});
    n1->object().SetParent(group);
    RoadNetEdge* e0 = Edge(n0, n1);
    engine::Object::Create("lamp", group);
    RoadNetNode* n2 = Node({20, 0, 0});
    RoadNetEdge* unset = Edge(n1, nullptr);
    RoadNetEdge* e1 = Edge(n1, n2);
    e0->object().SetAsLastSibling();  // edges before their nodes in the hierarchy
    Build();
    auto names = [](engine::Object* o) {
        std::string out;
        for (engine::Object* c : o->children()) out += c->name() + ", ";
        return out;
    };
    ASSERT_EQ(Ids(manager->nodes), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(names(net), "group, sign, edge, Road Net Node " + std::to_string(n0->id) + ", Road Net Node " +
                              std::to_string(n2->id) + ", Road Net Edge " + std::to_string(e1->id) +
                              ", Road Net Edge " + std::to_string(e0->id) + ", ");
    EXPECT_EQ(names(group), "lamp, Road Net Node " + std::to_string(n1->id) + ", ");
    EXPECT_EQ(unset->object().name(), "edge");
}

// Random nets on a small integer grid (so equal F values are common), with
// chunks; every search is checked against the transcription.
TEST_F(RoadNetFixture, HeapSearchMatchesTheListSearchOnRandomGraphs) {
    std::mt19937 rng(20261227);
    for (int graph = 0; graph < 300; ++graph) {
        for (RoadNetEdge* e : manager->edges) rt.DestroyImmediate(&e->object());
        for (RoadNetNode* n : manager->nodes) rt.DestroyImmediate(&n->object());
        for (RoadNetChunk* c : manager->chunks) rt.DestroyImmediate(&c->object());
        manager->chunks.clear();
        const int count = std::uniform_int_distribution<int>(2, 40)(rng);
        std::uniform_int_distribution<int> coord(0, 6), pick(0, count - 1);
        std::vector<RoadNetNode*> nodes;
        for (int i = 0; i < count; ++i)
            nodes.push_back(Node({static_cast<float>(coord(rng)), static_cast<float>(coord(rng) % 2), static_cast<float>(coord(rng))}));
        const int edgeCount = std::uniform_int_distribution<int>(0, 2 * count)(rng);
        for (int i = 0; i < edgeCount; ++i) {
            RoadNetNode *a = nodes[static_cast<size_t>(pick(rng))], *b = nodes[static_cast<size_t>(pick(rng))];
            if (a != b) Edge(a, b);
        }
        const int chunkCount = std::uniform_int_distribution<int>(0, 2)(rng);
        for (int i = 0; i < chunkCount && count >= 3; ++i) {
            std::vector<RoadNetNode*> border;
            for (int k = 0; k < 3 + i; ++k) {
                RoadNetNode* n = nodes[static_cast<size_t>(pick(rng))];
                if (std::find(border.begin(), border.end(), n) == border.end()) border.push_back(n);
            }
            Chunk(border, i);
        }
        Build();
        for (int search = 0; search < 5; ++search) {
            RoadNetNode* origin = nodes[static_cast<size_t>(pick(rng))];
            std::vector<RoadNetNode*> dest;
            const int destCount = std::uniform_int_distribution<int>(1, 3)(rng);
            for (int k = 0; k < destCount; ++k) dest.push_back(nodes[static_cast<size_t>(pick(rng))]);
            const auto want = ReferenceNavigate(origin, dest);
            const auto got = RoadNetManager::Navigate(origin, dest);
            SCOPED_TRACE("graph " + std::to_string(graph) + " search " + std::to_string(search));
            ASSERT_EQ(got.isFound, want.isFound);
            ASSERT_EQ(Ids(got.path), Ids(want.path));
            ASSERT_EQ(got.pathDistance, want.pathDistance);
            // A chunk the scene adds after the build joins the net for the
            // next search.
            if (search == 2 && count >= 3) Chunk({nodes[0], nodes[1], nodes[2]}, 9);
        }
    }
}

}  // namespace
}  // namespace Velmara3D::Functions::Navigation::RoadSystem::testing
