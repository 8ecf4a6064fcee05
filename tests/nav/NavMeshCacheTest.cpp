// SPDX-License-Identifier: MIT
// The navigation mesh kept in the data folder: a second load reads it, a
// file that does not check out is rebuilt.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshCache.h"
#include "tests/support/FreshDataFolder.h"

namespace engine::nav {
namespace {

// A 40 m square floor with a 10 m block in the middle.
NavGeometry Floor() {
    NavGeometry g;
    g.AddTriangle({-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, true);
    g.AddTriangle({-20, 0, -20}, {20, 0, 20}, {-20, 0, 20}, true);
    // The block reaches from below the floor to above it, so it cuts a hole of 10 by 10 out of the
    // walkable area.
    g.AddObstaclePrism({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}, -1, 3);
    return g;
}

class NavMeshCache : public ::testing::Test {
  protected:
    // Runs anew for every test, so a first load never finds a file that another test wrote.
    std::filesystem::path folder = velmara_test::UseFreshDataFolder("navcache") / "navmesh";
};

TEST_F(NavMeshCache, ASecondLoadReadsTheFileAndAnswersAlike) {
    const NavGeometry g = Floor();
    LoadedNavMesh first = LoadOrBuildNavMesh(g, folder);
    ASSERT_EQ(first.source, NavMeshSource::Built);
    ASSERT_TRUE(std::filesystem::exists(first.file));
    LoadedNavMesh second = LoadOrBuildNavMesh(g, folder);
    ASSERT_EQ(second.source, NavMeshSource::Cache);
    EXPECT_EQ(second.file, first.file);
    // Compares the answers of both meshes, not their memory. The straight line between these
    // points runs through the block, so the path needs more than its two ends.
    const NavPath a = first.mesh->FindPath({-15, 0, 0}, {15, 0, 0});
    const NavPath b = second.mesh->FindPath({-15, 0, 0}, {15, 0, 0});
    EXPECT_EQ(a.status, NavPathStatus::Complete);
    EXPECT_GT(a.corners.size(), 2u);  // around the block
    EXPECT_EQ(b.status, a.status);
    EXPECT_EQ(b.corners, a.corners);
}

TEST_F(NavMeshCache, OtherGeometryGetsItsOwnFile) {
    NavGeometry g = Floor();
    const auto first = LoadOrBuildNavMesh(g, folder);
    g.AddObstaclePrism({{10, 10}, {12, 10}, {12, 12}}, -1, 3);
    const auto second = LoadOrBuildNavMesh(g, folder);
    EXPECT_EQ(second.source, NavMeshSource::Built);
    // The file's name depends on the geometry, so the second mesh does not overwrite the first.
    EXPECT_NE(second.file, first.file);
}

TEST_F(NavMeshCache, AFileThatDoesNotCheckOutIsRebuiltAndReplaced) {
    const NavGeometry g = Floor();
    const LoadedNavMesh built = LoadOrBuildNavMesh(g, folder);
    const std::string good = *ReadFile(built.file);
    struct Damage {
        const char* name;
        std::string bytes;
    };
    std::string flipped = good;
    // Flips one bit in the middle and keeps the length, so the size alone cannot give the damage
    // away.
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x40);
    std::string version = good;
    // Bytes 8 and 12 lie in the header: the version and the start of the key.
    version[8] = static_cast<char>(version[8] + 1);
    std::string key = good;
    key[12] = static_cast<char>(key[12] ^ 1);
    // A tile that is not Detour's, with a header that checks out around it.
    const std::string garbage = EncodeNavMeshCache(BuildKey(g, {}), std::string(200, 'x'));
    const Damage cases[] = {{"FlippedTileByte", flipped},   {"Truncated", good.substr(0, good.size() - 7)},
                            {"Empty", ""},                  {"OtherVersion", version},
                            {"OtherKey", key},              {"NotATile", garbage}};
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        // Every case damages the same file, which the rebuild of the case before has just
        // restored.
        ASSERT_TRUE(WriteFileAtomic(built.file, d.bytes));
        ScopedLogCapture log;
        const LoadedNavMesh again = LoadOrBuildNavMesh(g, folder);
        EXPECT_EQ(again.source, NavMeshSource::Built);
        ASSERT_TRUE(again.mesh);
        EXPECT_EQ(again.mesh->FindPath({-15, 0, 0}, {15, 0, 0}).status, NavPathStatus::Complete);
        // The rebuilt file matches the first byte for byte, so building the same geometry twice
        // has to give identical output.
        EXPECT_EQ(*ReadFile(built.file), good);
        EXPECT_EQ(log.Count("does not check out"), 1);
    }
}

TEST(NavMeshBuild, NothingWalkableGivesNoMesh) {
    ScopedLogCapture log;
    // The result is a null pointer, not an empty mesh, so callers have to test it before asking
    // for a path.
    EXPECT_EQ(RecastNavMesh::Build(NavGeometry{}), nullptr);
    NavGeometry wall;
    wall.AddTriangle({0, 0, 0}, {0, 3, 0}, {0, 3, 3}, true);  // vertical: too steep to stand on
    EXPECT_EQ(RecastNavMesh::Build(wall), nullptr);
    // Each of the two failed builds leaves at least one line.
    EXPECT_GE(log.Count("Navigation mesh:"), 2);
}

TEST(NavMeshBuild, PointsFarFromTheMeshAreInvalid) {
    const auto mesh = RecastNavMesh::Build(Floor());
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->FindPath({100, 0, 100}, {0, 0, 15}).status, NavPathStatus::Invalid);
    // The end lies straight above a walkable point but 50 higher, so the height counts in the
    // search for the nearest ground too.
    EXPECT_EQ(mesh->FindPath({0, 0, 15}, {0, 50, 15}).status, NavPathStatus::Invalid);
    // An invalid path carries no corners, not even the end that could be placed.
    EXPECT_TRUE(mesh->FindPath({100, 0, 100}, {0, 0, 15}).corners.empty());
}

}  // namespace
}  // namespace engine::nav
