// SPDX-License-Identifier: MIT
#include "src/world/minimap/MapManager.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"

namespace Velmara3D::World {
namespace {

// Checks how the map manager hands out ids and stores data for them, with a fresh runtime and
// manager for every test. The platform is a setting outside the runtime, so the fixture remembers
// it on construction and restores it on destruction, after a test has switched to a server.
class MapManagerTest : public ::testing::Test {
  protected:
    MapManagerTest() { map = rt.CreateObject("Map")->AddComponent<MapManager>(); }
    ~MapManagerTest() override { engine::Application::SetPlatform(platform_); }

    engine::Runtime rt;
    MapManager* map = nullptr;
    engine::RuntimePlatform platform_ = engine::Application::platform();
};

TEST_F(MapManagerTest, IdsAreTheSmallestFreeOnesAndAreReused) {
    EXPECT_EQ(MapManager::Instance, map);
    EXPECT_EQ(map->CreateMapObject("a"), 0);
    EXPECT_EQ(map->CreateMapObject("b"), 1);
    EXPECT_EQ(map->CreateMapObject("c"), 2);
    map->DestroyMapObject(1);
    // With 0 and 2 still in use, 1 is the smallest gap; once it is filled the next id is 3.
    EXPECT_EQ(map->CreateMapObject("d"), 1);
    EXPECT_EQ(map->MapObjects.at(1).MapObjectTemplate, "d");
    EXPECT_EQ(map->CreateMapObject("e"), 3);
}

TEST_F(MapManagerTest, DataIsKeptOnlyForRegisteredIdsAndNotOnAServerPlatform) {
    const int id = map->CreateMapObject("marker");
    map->ProvideObjectData(id, 7);
    map->ProvideObjectData(id + 1, 8);  // not registered: ignored
    map->DestroyMapObject(-1);          // the id of a marker never made: ignored
    ASSERT_EQ(map->MapObjects.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(map->MapObjects.at(id).MapObjectData), 7);

    // From here data is dropped even for a registered id, so the 9 does not replace the stored 7.
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxServer);
    map->ProvideObjectData(id, 9);
    EXPECT_EQ(std::any_cast<int>(map->MapObjects.at(id).MapObjectData), 7);
}

}  // namespace
}  // namespace Velmara3D::World
