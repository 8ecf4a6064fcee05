// SPDX-License-Identifier: MIT
// Route search and location on generated square road grids (1k, 10k and
// 100k nodes, 10 m apart, every node joined to its right and upper
// neighbour), and the site's navigation mesh: its build and a query.
//
//   roads_bench [--dump-json=FOLDER] [benchmark flags]
//
// --dump-json writes grid-<nodes>.json per grid size: the nodes (id,
// position), the edges (point1, point2 ids) and the route the corner-to-
// corner search found (node ids and length), so another tool can search the
// same graph and compare.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/nav/RecastNavMesh.h"
#include "src/world/roads/RoadNetEdge.h"
#include "src/world/roads/RoadNetManager.h"
#include "src/world/roads/RoadNetNode.h"
#include "src/world/roads/SiteRoadNet.h"
#include "src/world/site/CreateSite.h"

namespace {

namespace Roads = Velmara3D::Functions::Navigation::RoadSystem;
using engine::Vector3;

std::filesystem::path g_dumpFolder;
constexpr float kSpacingMetres = 10;

// One grid, built once per size and kept for every benchmark of that size.
struct Grid {
    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    Roads::RoadNetManager* manager = nullptr;
    int side = 0;

    explicit Grid(int nodes) {
        side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(nodes))));
        engine::Object* net = engine::Object::Create("Road Net");
        manager = net->AddComponent<Roads::RoadNetManager>();
        std::vector<Roads::RoadNetNode*> made;
        for (int z = 0; z < side; ++z)
            for (int x = 0; x < side; ++x) {
                auto* o = engine::Object::Create("n", net);
                // A gentle height wave, so the grid is not flat.
                o->transform().SetPosition({x * kSpacingMetres, std::sin(x * 0.3f) + std::cos(z * 0.2f), z * kSpacingMetres});
                made.push_back(o->AddComponent<Roads::RoadNetNode>());
            }
        auto edge = [&](int a, int b) {
            auto* e = engine::Object::Create("e", net)->AddComponent<Roads::RoadNetEdge>();
            e->point1 = made[static_cast<size_t>(a)];
            e->point2 = made[static_cast<size_t>(b)];
            e->areaWidth = 2;
            e->upTolerance = 2;
            e->downTolerance = 1;
        };
        for (int z = 0; z < side; ++z)
            for (int x = 0; x < side; ++x) {
                const int i = z * side + x;
                if (x + 1 < side) edge(i, i + 1);
                if (z + 1 < side) edge(i, i + side);
            }
        manager->Initialize();
    }
    Roads::RoadNetNode* First() const { return manager->nodes.front(); }
    Roads::RoadNetNode* Last() const { return manager->nodes.back(); }

    void Dump(const Roads::AStarPathFindingResult& r) const {
        nlohmann::json nodes = nlohmann::json::array(), edges = nlohmann::json::array(), route = nlohmann::json::array();
        for (auto* n : manager->nodes) {
            const Vector3 p = n->PointPosition();
            nodes.push_back({{"id", n->id}, {"position", {p.x, p.y, p.z}}});
        }
        for (auto* e : manager->edges) edges.push_back({e->point1->id, e->point2->id});
        for (auto* n : r.path) route.push_back(n->id);
        const nlohmann::json out = {{"nodes", nodes}, {"edges", edges},
                                    {"origin", First()->id}, {"destination", Last()->id},
                                    {"route", route}, {"length", r.pathDistance}, {"found", r.isFound}};
        std::filesystem::create_directories(g_dumpFolder);
        std::ofstream(g_dumpFolder / ("grid-" + std::to_string(manager->nodes.size()) + ".json")) << out.dump();
    }
};

Grid& GridOf(int nodes) {
    static std::unique_ptr<Grid> current;
    static int currentNodes = 0;
    if (!current || currentNodes != nodes) {
        current.reset();  // one grid at a time: the 100k grid is large
        current = std::make_unique<Grid>(nodes);
        currentNodes = nodes;
    }
    return *current;
}

void BM_RouteCornerToCorner(benchmark::State& state) {
    Grid& g = GridOf(static_cast<int>(state.range(0)));
    Roads::AStarPathFindingResult r;
    for (auto _ : state) {
        r = Roads::RoadNetManager::Navigate(g.First(), g.Last());
        benchmark::DoNotOptimize(r.pathDistance);
    }
    state.counters["nodes"] = static_cast<double>(g.manager->nodes.size());
    state.counters["routeNodes"] = static_cast<double>(r.path.size());
    if (!g_dumpFolder.empty()) g.Dump(r);
}
BENCHMARK(BM_RouteCornerToCorner)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same while something outside the net moves before every search, as a
// walking person does in the program: each node's kept place is checked
// against its transforms instead of read afresh.
void BM_RouteCornerToCornerWhileAPersonWalks(benchmark::State& state) {
    Grid& g = GridOf(static_cast<int>(state.range(0)));
    engine::Object* person = engine::Object::Create("person");
    float x = 0;
    Roads::AStarPathFindingResult r;
    for (auto _ : state) {
        person->transform().SetPosition({x += 0.01f, 0, 0});
        r = Roads::RoadNetManager::Navigate(g.First(), g.Last());
        benchmark::DoNotOptimize(r.pathDistance);
    }
    g.rt->DestroyImmediate(person);
    state.counters["routeNodes"] = static_cast<double>(r.path.size());
}
BENCHMARK(BM_RouteCornerToCornerWhileAPersonWalks)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LocatePointOnNet(benchmark::State& state) {
    Grid& g = GridOf(static_cast<int>(state.range(0)));
    // Mid-way along an edge near the centre of the grid.
    const float mid = (g.side / 2) * kSpacingMetres;
    Roads::RoadNetNode* n = g.manager->nodes[static_cast<size_t>((g.side / 2) * g.side + g.side / 2)];
    const Vector3 p{mid + kSpacingMetres / 2, n->Y() + 0.3f, mid + 0.5f};
    for (auto _ : state) benchmark::DoNotOptimize(g.manager->GetOnRoadPosition(p));
}
BENCHMARK(BM_LocatePointOnNet)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

struct SiteGeometry {
    engine::Runtime rt;
    engine::nav::NavGeometry geometry;
    SiteGeometry() {
        engine::Object* site = Velmara3D::World::CreateSite(
            nullptr, std::string(VELMARA_SOURCE_DIR) + "/" + Velmara3D::World::kSiteAssetPath);
        if (site) geometry = Roads::SiteNavGeometry(*site);
    }
};

SiteGeometry& Site() {
    static SiteGeometry s;
    return s;
}

void BM_SiteMeshBuild(benchmark::State& state) {
    const auto& g = Site().geometry;
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = engine::nav::RecastNavMesh::Build(g);
        polygons = mesh ? mesh->polygonCount() : 0;
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_SiteMeshBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SiteMeshLoadFromBytes(benchmark::State& state) {
    const auto built = engine::nav::RecastNavMesh::Build(Site().geometry);
    for (auto _ : state) benchmark::DoNotOptimize(engine::nav::RecastNavMesh::FromBytes(built->bytes()));
    state.counters["bytes"] = static_cast<double>(built->bytes().size());
}
BENCHMARK(BM_SiteMeshLoadFromBytes)->Unit(benchmark::kMillisecond);

void BM_SiteMeshQueryAcross(benchmark::State& state) {
    const auto mesh = engine::nav::RecastNavMesh::Build(Site().geometry);
    for (auto _ : state) benchmark::DoNotOptimize(mesh->FindPath({0, 0, -140}, {-100, 0, 100}));
}
BENCHMARK(BM_SiteMeshQueryAcross)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        constexpr std::string_view flag = "--dump-json=";
        if (std::string_view a = argv[i]; a.substr(0, flag.size()) == flag)
            g_dumpFolder = std::string(a.substr(flag.size()));
        else
            rest.push_back(argv[i]);
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
