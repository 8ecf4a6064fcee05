// SPDX-License-Identifier: MIT
// The navigation-mesh search in steps, the route between two world points
// and the route's text form.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "tests/roads/RoadNetFixture.h"

namespace Velmara3D::Functions::Navigation::RoadSystem::testing {
namespace {

using engine::Vector3;
using engine::nav::NavPath;
using engine::nav::NavPathStatus;

// Answers queries from a script; once the script runs out, every query is a
// complete straight line from start to destination.
class ScriptedNavMesh : public engine::nav::NavMesh {
  public:
    mutable std::deque<NavPath> script;
    // Mutable like the script, because FindPath is const but has to record each call and use up
    // its answers.
    mutable std::vector<std::pair<Vector3, Vector3>> queries;
    // Makes an exhausted script answer with a default NavPath, which the search treats as invalid,
    // instead of a straight line.
    bool invalidWhenDone = false;
    NavPath FindPath(Vector3 start, Vector3 destination) const override {
        // Recorded before an answer is chosen, so the count includes queries made after the script
        // ran out.
        queries.push_back({start, destination});
        if (script.empty())
            return invalidWhenDone ? NavPath{} : NavPath{NavPathStatus::Complete, {start, destination}};
        NavPath p = script.front();
        script.pop_front();
        return p;
    }
};

class RouteSearch : public RoadNetFixture {
  protected:
    // Shared with the finder, so a test can still change the script and read the queries after the
    // constructor has handed the mesh over.
    std::shared_ptr<ScriptedNavMesh> mesh = std::make_shared<ScriptedNavMesh>();
    RouteSearch() { finder->navMesh = mesh; }
};

struct StepsCase {
    const char* name;
    std::vector<NavPath> answers;
    // Two kinds of failure are kept apart: nullopt means the search gave up after too many partial
    // answers, an empty vector means the mesh gave an invalid one.
    std::optional<std::vector<Vector3>> expected;
};

class SearchForPathSteps : public RouteSearch, public ::testing::WithParamInterface<StepsCase> {};

TEST_P(SearchForPathSteps, JoinsPartialAnswersOrGivesUp) {
    for (const NavPath& p : GetParam().answers) mesh->script.push_back(p);
    // A query beyond the script must not succeed by accident. With 51 partials, a 52nd query would
    // get an invalid answer and yield an empty vector, not the expected nullopt.
    mesh->invalidWhenDone = true;
    EXPECT_EQ(finder->SearchForPath({0, 0, 0}, {9, 0, 0}), GetParam().expected);
}

// Builds n unit steps along x, each starting where the last ended: Partials(2) gives 0 to 1, then
// 1 to 2.
std::vector<NavPath> Partials(int n) {
    std::vector<NavPath> out;
    for (int i = 0; i < n; ++i)
        out.push_back({NavPathStatus::Partial, {{static_cast<float>(i), 0, 0}, {static_cast<float>(i + 1), 0, 0}}});
    return out;
}
// The last leg runs from x = n to the destination at x = 9, so for n = 50 it leads backwards; the
// search only joins the corners and does not mind.
std::vector<NavPath> PartialsThenComplete(int n) {
    auto out = Partials(n);
    out.push_back({NavPathStatus::Complete, {{static_cast<float>(n), 0, 0}, {9, 0, 0}}});
    return out;
}
// The joined result for PartialsThenComplete(n) has n + 2 points. For n = 50 these are 0 to 50,
// with each joint once, then 9.
std::vector<Vector3> Line(int n) {
    std::vector<Vector3> out;
    for (int i = 0; i <= n; ++i) out.push_back({static_cast<float>(i), 0, 0});
    out.push_back({9, 0, 0});
    return out;
}

// The two long cases fix the limit from both sides: 50 partial answers may still be followed by a
// complete one, while the 51st ends the search.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchForPathSteps,
    ::testing::Values(
        StepsCase{"CompleteAtOnce", {{NavPathStatus::Complete, {{0, 0, 0}, {4, 0, 0}, {9, 0, 0}}}},
                  std::vector<Vector3>{{0, 0, 0}, {4, 0, 0}, {9, 0, 0}}},
        // Each answer starts where the last one ended; the joints appear once.
        StepsCase{"PartialPartialCompleteJoinedWithoutDuplicates",
                  {{NavPathStatus::Partial, {{0, 0, 0}, {2, 0, 0}}},
                   {NavPathStatus::Partial, {{2, 0, 0}, {3, 0, 1}, {5, 0, 0}}},
                   {NavPathStatus::Complete, {{5, 0, 0}, {9, 0, 0}}}},
                  std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}, {3, 0, 1}, {5, 0, 0}, {9, 0, 0}}},
        StepsCase{"FiftyPartialsThenCompleteIsFound", PartialsThenComplete(50), Line(50)},
        StepsCase{"FiftyOnePartialsGiveNone", Partials(51), std::nullopt},
        StepsCase{"InvalidGivesAnEmptyArray", {NavPath{}}, std::vector<Vector3>{}},
        StepsCase{"InvalidAfterAPartialGivesAnEmptyArray", {Partials(1)[0], NavPath{}}, std::vector<Vector3>{}}),
    [](const ::testing::TestParamInfo<StepsCase>& i) { return std::string(i.param.name); });

TEST_F(RouteSearch, SearchForPathGoesOnFromTheLastCorner) {
    mesh->script = {{NavPathStatus::Partial, {{0, 0, 0}, {2, 0, 0}}}, {NavPathStatus::Complete, {{2, 0, 0}, {9, 0, 0}}}};
    finder->navigationMeshAgent = engine::Object::Create("agent");
    finder->SearchForPath({0, 0, 0}, {9, 0, 0});
    ASSERT_EQ(mesh->queries.size(), 2u);
    EXPECT_EQ(mesh->queries[1].first, (Vector3{2, 0, 0}));
    EXPECT_EQ(mesh->queries[1].second, (Vector3{9, 0, 0}));
    // The agent is moved to the end of the partial answer, where the second query starts. The
    // complete answer does not move it on to x = 9.
    EXPECT_EQ(finder->navigationMeshAgent->transform().position(), (Vector3{2, 0, 0}));
}

// A road from west to east with a chunk of four nodes (no edges between
// them) at its east end:
//
//   w ---- m ---- c0   c1
//                 c3   c2
class NavigateFreely : public RouteSearch {
  protected:
    // Build numbers these in creation order, w = 0 to lone = 6, and the text form test relies on
    // c1 being 3. No edge or chunk touches lone, so no route leads to it.
    RoadNetNode *w, *m, *c0, *c1, *c2, *c3, *lone;
    RoadNetEdge *wm, *mc;
    RoadNetChunk* square;
    // Kept apart from the net, so a test can destroy the routine's owner while the manager lives
    // on. It must be declared before host, whose initializer uses it.
    engine::Object* caller = engine::Object::Create("caller");
    engine::Component* host = caller->AddComponent<engine::Component>();
    std::optional<NavigationPath> result;
    int calls = 0;

    void SetUp() override {
        w = Node({-40, 0, 0});
        // The radius of 3 exceeds the roads' width of 2, which leaves room beside the road where a
        // point belongs to m and to no edge.
        m = Node({-20, 0, 0}, 3);
        c0 = Node({0, 0, 0}, 1);
        c1 = Node({10, 0, 0}, 1);
        c2 = Node({10, 0, -10}, 1);
        c3 = Node({0, 0, -10}, 1);
        lone = Node({0, 0, 80});
        wm = Edge(w, m);
        mc = Edge(m, c0);
        square = Chunk({c0, c1, c2, c3});
        Build();
    }
    // Frames stepped until the callback came (0: inside the call); -1 if it never came.
    int Run(Vector3 from, Vector3 to, int maxFrames = 20) {
        // The routine runs on host, not on the manager, so its life is tied to the caller. It
        // starts at once, which lets direct cases call back before any frame is stepped.
        host->StartRoutine(manager->NavigateFreely(from, to, [this](NavigationPath p) {
            result = std::move(p);
            ++calls;
        }));
        // The check comes before the step, so f equals the frames already stepped. Since calls is
        // not reset here, a second Run in one test must clear it first or it returns 0
        // immediately.
        for (int f = 0; f <= maxFrames; ++f) {
            if (calls) return f;
            rt.StepFrames(1);
        }
        return -1;
    }
};

TEST_F(NavigateFreely, DirectCasesFinishInsideTheCall) {
    struct Case {
        const char* name;
        Vector3 from, to;
    };
    // Two reasons lead to the direct search: both points share one element, or one of them is off
    // the net. For example, z = 50 is 30 away from lone, far outside its radius of 2.
    const Case cases[] = {{"SameEdge", {-35, 0, 1}, {-25, 0, -1}},
                          {"SameChunk", {3, 0, -3}, {7, 0, -7}},
                          {"SameNode", {0, 0, 80.5f}, {0.5f, 0, 80}},
                          {"StartOffTheNet", {0, 0, 50}, {-30, 0, 0}},
                          {"DestinationOffTheNet", {-30, 0, 0}, {0, 0, 50}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        mesh->queries.clear();
        EXPECT_EQ(Run(c.from, c.to), 0);
        EXPECT_EQ(calls, 1);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->isFound);
        EXPECT_EQ(result->ToVector3List(), (std::vector<Vector3>{c.from, c.to}));
        // One query from start to destination is enough here; no route over the net is searched.
        EXPECT_EQ(mesh->queries.size(), 1u);
    }
}

TEST_F(NavigateFreely, AnInvalidMeshAnswerInTheDirectCaseIsNotFound) {
    mesh->invalidWhenDone = true;
    EXPECT_EQ(Run({-35, 0, 1}, {-25, 0, -1}), 0);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->isFound);
    EXPECT_TRUE(result->nodes.empty());
}

TEST_F(NavigateFreely, FiftyOnePartialsInTheDirectCaseAreNotFound) {
    // The answers need not connect, as only their number matters. After the 51st the mesh would
    // give a complete line, so a search that asked once more would wrongly report a route.
    for (int i = 0; i < 51; ++i) mesh->script.push_back({NavPathStatus::Partial, {{0, 0, 50}, {0, 0, 49}}});
    EXPECT_EQ(Run({0, 0, 50}, {-30, 0, 0}), 0);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->isFound);
}

TEST_F(NavigateFreely, StartInAChunkOfNNodesTakesNPlusOneFrames) {
    const Vector3 start{5, 0, -5}, dest{-30, 0, 1};
    // The square has four nodes, so the callback is due in the fifth frame. Only c0 has an edge,
    // so each way out to the road passes through it.
    EXPECT_EQ(Run(start, dest), 4 + 1);
    ASSERT_TRUE(result && result->isFound);
    // c0 reaches the road at once: start, the chunk leg's inner corners (none
    // for a straight leg), c0, m, the on-edge point, the destination.
    EXPECT_EQ(result->ToVector3List(),
              (std::vector<Vector3>{start, c0->PointPosition(), m->PointPosition(), {-30, 0, 0}, dest}));
    // The route holds the node itself here, not a copy of its position.
    EXPECT_FALSE(result->nodes[1].isVector3);
    EXPECT_EQ(result->nodes[1].node, c0);
}

TEST_F(NavigateFreely, StartOnAnEdgeEndingAtTheDestinationNode) {
    // m is the destination's node: the search from m wins with length 0.
    const Vector3 start{-30, 0, 1}, dest{-20, 0, 2.5f};
    // The destination is 2.5 from the road's line, too far for the edge but within m's radius of
    // 3, so it is located on m.
    EXPECT_EQ(Run(start, dest), 2);
    ASSERT_TRUE(result && result->isFound);
    // The route first drops from the start to its nearest point on the road, (-30, 0, 0), and then
    // follows the edge to m.
    EXPECT_EQ(result->ToVector3List(), (std::vector<Vector3>{start, {-30, 0, 0}, m->PointPosition(), dest}));
}

TEST_F(NavigateFreely, ChunkNodesWithoutAnEdgeGetTheMeshCornersBetweenThem) {
    // From the west road into the far corner c2 (on the node): the route runs
    // m -> c0 -> c2 with the mesh's inner corner between c0 and c2.
    mesh->script.clear();
    // x = 10.5 lies just outside the square, whose side is at x = 10, but within c2's radius of 1.
    // The destination is thus on the node and not in the chunk.
    const Vector3 start{-30, 0, 1}, dest{10.5f, 0, -10};
    // Scripted answer for the c0 -> c2 leg: one bend, ends not repeated.
    auto run = [&] {
        struct BendMesh : engine::nav::NavMesh {
            NavPath FindPath(Vector3 a, Vector3 b) const override {
                // The bend is the same for every query, so it would show up in any leg that took
                // its corners from the mesh.
                return {NavPathStatus::Complete, {a, {5, 0, -2}, b}};
            }
        };
        finder->navMesh = std::make_shared<BendMesh>();
        return Run(start, dest);
    };
    EXPECT_EQ(run(), 2);
    ASSERT_TRUE(result && result->isFound);
    // The bend appears once, between c0 and c2. The leg from m to c0 has an edge and stays
    // straight, and both ends of the mesh answer are left out because the nodes already stand for
    // them.
    EXPECT_EQ(result->ToVector3List(),
              (std::vector<Vector3>{start, {-30, 0, 0}, m->PointPosition(), c0->PointPosition(), {5, 0, -2},
                                    c2->PointPosition(), dest}));
}

TEST_F(NavigateFreely, UnreachableDestinationIsNotFound) {
    // The destination is within lone's radius and so on the net, which rules out the direct
    // search. The callback still comes, with an empty route.
    EXPECT_EQ(Run({-30, 0, 1}, {0, 0, 80.5f}), 2);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->isFound);
    EXPECT_TRUE(result->nodes.empty());
}

TEST_F(NavigateFreely, NoCallbackWhenTheCallerGoesFirst) {
    host->StartRoutine(manager->NavigateFreely({5, 0, -5}, {-30, 0, 1}, [this](NavigationPath) { ++calls; }));
    // From this start the search needs five frames, so after one it is still under way when its
    // owner is destroyed. The ten frames that follow would have been enough to finish it.
    rt.StepFrames(1);
    rt.DestroyImmediate(caller);
    rt.StepFrames(10);
    EXPECT_EQ(calls, 0);
}

TEST_F(NavigateFreely, TheTextFormReadsBack) {
    NavigationPath p;
    p.isFound = true;
    p.nodes = {PathNode::FromPosition({1.5f, 2, -3}), PathNode::FromNode(c1)};
    const std::string text = p.ToJson();
    EXPECT_EQ(text,
              R"({"nodes":[{"position":{"x":1.5,"y":2.0,"z":-3.0},"node":null,"isVector3":true},)"
              R"({"position":{"x":0.0,"y":0.0,"z":0.0},"node":3,"isVector3":false}],"isFound":true})");
    // Nodes are written as ids, so reading needs a manager whose net has been built to turn 3 back
    // into c1.
    const auto back = NavigationPath::FromJson(text, *manager);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isFound);
    ASSERT_EQ(back->nodes.size(), 2u);
    EXPECT_EQ(back->nodes[0].GetPosition(), (Vector3{1.5f, 2, -3}));
    EXPECT_EQ(back->nodes[1].node, c1);
    EXPECT_EQ(back->GetDistance(), p.GetDistance());
    // Wrongly typed or incomplete text yields no path at all, not a partial one. Id 99 fails
    // because the ids end at 6, and a null node fails because isVector3 is false and demands one.
    for (const char* bad : {"", "[]", R"({"nodes":[],"isFound":1})",
                            R"({"isFound":true,"nodes":[{"isVector3":false,"node":99,"position":{"x":0,"y":0,"z":0}}]})",
                            R"({"isFound":true,"nodes":[{"isVector3":false,"node":null,"position":{"x":0,"y":0,"z":0}}]})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(NavigationPath::FromJson(bad, *manager));
    }
}

}  // namespace
}  // namespace Velmara3D::Functions::Navigation::RoadSystem::testing
