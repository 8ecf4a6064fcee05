// SPDX-License-Identifier: MIT
// The site's plants as the main scene builds them, with the optimization
// that the scene puts over them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/env/SkyTimeWeather.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/Menu.h"
#include "scenes/RenderingOptimization.h"
#include "scenes/Vegetation.h"
#include "src/settings/SettingsManager.h"
#include "src/world/optimization/DistanceObjectCuller.h"
#include "src/world/optimization/OptimizationManager.h"
#include "src/world/optimization/OptimizationPerformer.h"
#include "src/world/season/TreeSeasonController.h"
#include "src/world/site/CreateSite.h"
#include "src/world/site/SiteRoot.h"

namespace Velmara3D::Scenes {
namespace {

using engine::Object;
using engine::render::MeshRenderer;

// Builds the real site with its plants and then the optimization over them, anew for each test, so
// the tests check the finished scene and not hand-made objects.
class VegetationSceneTest : public ::testing::Test {
  protected:
    engine::Runtime rt;
    engine::env::SkyTimeWeather sky;
    // The path starts at the source directory, so the test does not depend on the directory it is
    // run from.
    Object* site = World::CreateSite(nullptr, std::string(VELMARA_SOURCE_DIR) + "/assets/site/site.json");
    Object* vegetation = nullptr;

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use site and
        // vegetation without checking them again.
        ASSERT_NE(site, nullptr);
        vegetation = BuildVegetation(rt, site, sky);
        ASSERT_NE(vegetation, nullptr);
        // Comes last because it takes the finished vegetation object as input.
        BuildRenderingOptimization(rt, site, vegetation);
    }
};

// Walks the site data rather than a fixed list: each group in the data must have an object of the
// same name with one child for each position.
TEST_F(VegetationSceneTest, EveryGroupHoldsItsPlantsOfSharedLowPolygonMeshes) {
    EXPECT_EQ(vegetation->name(), "vegetation");
    EXPECT_EQ(vegetation->parent(), site);
    ASSERT_EQ(vegetation->childCount(), 7u);
    const auto& data = site->GetComponent<World::SiteRoot>()->data;
    for (const auto& g : data.vegetation) {
        SCOPED_TRACE(g.group);
        Object* group = vegetation->Find(g.group);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->childCount(), g.positions.size());
        // Collects mesh addresses, so its size is the number of different meshes in the group,
        // however many renderers use them.
        std::set<const void*> meshes;
        for (Object* plant : group->children()) {
            // The sibling index is also the index into the positions, so plants must be created in
            // the order of the data.
            EXPECT_EQ(plant->transform().position(), g.positions[plant->GetSiblingIndex()]);
            for (MeshRenderer* r : plant->GetComponentsInChildren<MeshRenderer>()) {
                ASSERT_TRUE(r->mesh);
                EXPECT_LE(r->mesh->triangleCount(), 240u);
                meshes.insert(r->mesh.get());
            }
        }
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test: "trees_02" passes, "bushes" does not.
        const bool tree = g.group.rfind("trees_", 0) == 0;
        // A mesh built for each plant would make this count grow with the number of plants instead
        // of staying at 3 or 1.
        EXPECT_EQ(meshes.size(), tree ? 3u : 1u) << "one mesh per part, shared by every plant of the group";
        if (tree) {
            EXPECT_EQ(group->GetComponentsInChildren<Functions::SkyAndWeather::TreeSeasonController>().size(),
                      g.positions.size());
        }
    }
}

// Makes one key from mesh address, height scale and green value for each kind. Two kinds may share
// a mesh as long as the height or the colour tells them apart.
TEST_F(VegetationSceneTest, TheKindsDifferInShapeAndColour) {
    std::set<std::string> looks;
    for (const char* kind : {"trees_02", "trees_03", "trees_05", "trees_08", "trees_09"}) {
        // The first plant stands for its whole group.
        Object* crown = vegetation->Find(kind)->GetChild(0)->Find(kCrownName);
        ASSERT_NE(crown, nullptr) << kind;
        auto* r = crown->GetComponent<MeshRenderer>();
        const engine::Vector3 s = crown->transform().localScale();
        looks.insert(std::to_string(reinterpret_cast<uintptr_t>(r->mesh.get())) + "/" + std::to_string(s.y) + "/" +
                     std::to_string(r->material.color.g));
    }
    EXPECT_EQ(looks.size(), 5u);
}

TEST_F(VegetationSceneTest, TheOptimizationCoversTheGroupsTheInteriorsAndTheSmallPlants) {
    auto* manager = rt.FindObjectOfType<Optimization::OptimizationManager>();
    ASSERT_NE(manager, nullptr);
    // Slot 0 holds the vegetation root itself and the later slots hold its direct children, which
    // is why the loop below starts at 1.
    EXPECT_EQ(manager->vegetationGroups[0].get(), vegetation);
    for (size_t i = 1; i < Optimization::kVegetationGroupCount; ++i)
        EXPECT_EQ(manager->vegetationGroups[i]->parent(), vegetation) << i;

    auto* performer = rt.FindObjectOfType<Optimization::OptimizationPerformer>();
    ASSERT_NE(performer, nullptr);
    // Without this check the loop below would pass on an empty list.
    EXPECT_FALSE(performer->optimizationTarget.empty()) << "the site has buildings with interiors";
    for (const auto& t : performer->optimizationTarget) EXPECT_EQ(t->name(), "Interior");
    // Interiors have to stay visible while a building is being inspected.
    EXPECT_EQ(std::count(performer->hideInModes.begin(), performer->hideInModes.end(), "building-inspection-mode"), 0);

    // One culler for each bush and hedge plant; the total would no longer match if trees carried
    // cullers as well.
    const size_t small = vegetation->Find("bushes")->childCount() + vegetation->Find("hedges")->childCount();
    EXPECT_EQ(rt.FindObjectsOfType<Optimization::DistanceObjectCuller>().size(), small);
}

TEST_F(VegetationSceneTest, TheQualitySettingReachesTheWatchdog) {
    PlaceSettings(rt);  // the program's settings, not started: no profile file is read
    auto* settings = UI::Settings::SettingsManager::Instance;
    ASSERT_NE(settings, nullptr);
    auto* manager = Optimization::OptimizationManager::Instance;
    ASSERT_NE(manager, nullptr);
    // Set by hand so that the quality setting below has an effect on the groups.
    manager->shouldOptimize = true;
    EXPECT_TRUE(settings->ApplySetting("graphics-generalquality", "1"));
    // Quality 1 switches off the bushes as a whole group but keeps this tree group.
    EXPECT_FALSE(vegetation->Find("bushes")->activeSelf());
    EXPECT_TRUE(vegetation->Find("trees_03")->activeSelf());
    // Removes the settings object while the runtime and the scene still exist, before the fixture
    // is torn down.
    rt.DestroyImmediate(&settings->object());
}

}  // namespace
}  // namespace Velmara3D::Scenes
