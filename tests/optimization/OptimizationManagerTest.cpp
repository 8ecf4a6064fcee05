// SPDX-License-Identifier: MIT
#include "src/world/optimization/OptimizationManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/ui/Hooks.h"
#include "src/world/site/SiteData.h"

namespace Velmara3D::Optimization {
namespace {

using Names = std::set<std::string>;

// Runs the manager on simulated frames and reads its decisions from the vegetation objects that
// are switched off. Frame rate samples lead to a verdict, kept in shouldOptimize; while it is low,
// the quality level picks the groups to hide. The fixture makes the first group the parent of the
// others and feeds the level from a string. Timing tests earn their verdict by stepping the clock,
// while the level tests set it by hand.
class OptimizationManagerTest : public ::testing::Test {
  protected:
    engine::Runtime rt;
    engine::Object* root = engine::Object::Create("vegetation");
    std::string quality = "3";
    OptimizationManager* manager = nullptr;

    void SetUp() override {
        engine::Object* holder = engine::Object::Create("OptimizationManager");
        manager = holder->AddComponent<OptimizationManager>();
        manager->vegetationGroups[0] = engine::Ref<engine::Object>(root);
        for (size_t i = 1; i < kVegetationGroupCount; ++i)
            manager->vegetationGroups[i] =
                engine::Ref<engine::Object>(engine::Object::Create(std::string(World::kVegetationGroupNames[i]), root));
        // Reads quality at each call rather than keeping a copy from set-up.
        manager->qualitySetting = [this] { return std::optional<std::string>(quality); };
    }

    // activeSelf is an object's own flag, so hiding the parent group does not add its children to
    // the set.
    Names Hidden() const {
        Names out;
        for (const auto& g : manager->vegetationGroups)
            if (!g->activeSelf()) out.insert(g->name());
        return out;
    }
    // Steps frames of `frameSeconds` until `untilSeconds` of real time.
    void RunAt(double fps, double untilSeconds) {
        while (rt.time().unscaledTime + 1e-9 < untilSeconds) rt.Step(1.0 / fps);
    }
};

TEST_F(OptimizationManagerTest, LowRateHidesTheLevelsGroupsAfterTheMeasurementAndAFineRateShowsThemAtTheNextVerdict) {
    const Names level3{"bushes", "trees_02", "trees_05", "trees_08"};
    // The time given is a point on the runtime's clock, not a duration: the second call adds only
    // about 0.3 s, and the first verdict falls between the two.
    RunAt(25, 4.9);
    EXPECT_EQ(Hidden(), Names{}) << "still measuring";
    RunAt(25, 5.2);
    EXPECT_TRUE(manager->shouldOptimize);
    EXPECT_EQ(Hidden(), level3);

    // Six samples 2 s apart: the next verdict comes about 12 s after the first.
    RunAt(40, 16.5);
    // The rate has been good since 5.2 s, yet the groups stay hidden until the next verdict, near
    // 17 s.
    EXPECT_EQ(Hidden(), level3);
    RunAt(40, 17.5);
    EXPECT_FALSE(manager->shouldOptimize);
    EXPECT_EQ(Hidden(), Names{});

    // After a verdict the timer starts at -10: the first sample 12 s later,
    // the verdict after six (about 22 s per cycle).
    RunAt(25, 38.5);
    // The same delay in the other direction: the rate has been low since 17.5 s, but the verdict
    // is due near 17 + 22 = 39 s.
    EXPECT_EQ(Hidden(), Names{});
    RunAt(25, 39.5);
    EXPECT_EQ(Hidden(), level3);
    EXPECT_TRUE(manager->frameRates.empty()) << "samples are dropped after each verdict";
}

TEST_F(OptimizationManagerTest, AQualityChangeActsOnlyWhileTheVerdictIsLow) {
    rt.Step(1.0 / 60);
    // Other code reaches the manager through this hook, so the calls below go that way too.
    ASSERT_EQ(UI::Hooks::VegetationLevel(), manager);
    UI::Hooks::VegetationLevel()->SetPlantsRenderingLevel("5");
    EXPECT_EQ(Hidden(), Names{}) << "no low verdict yet";

    // Set by hand to avoid stepping through a whole measurement.
    manager->shouldOptimize = true;
    UI::Hooks::VegetationLevel()->SetPlantsRenderingLevel("5");
    EXPECT_EQ(Hidden(), (Names{"bushes", "hedges", "trees_02", "trees_03", "trees_05", "trees_08", "trees_09"}));
    // Going from level 5 to 1 has to bring back six groups, which merely hiding the new level's
    // groups would not do.
    UI::Hooks::VegetationLevel()->SetPlantsRenderingLevel("1");
    EXPECT_EQ(Hidden(), Names{"bushes"}) << "every group is shown before the new level hides";

    engine::ScopedLogCapture log;
    UI::Hooks::VegetationLevel()->SetPlantsRenderingLevel("high");
    EXPECT_TRUE(log.Contains("\"high\" is not an integer"));
    EXPECT_EQ(Hidden(), Names{"bushes"}) << "a bad value changes nothing";

    // Both global pointers must be cleared with the component, or they would point at a destroyed
    // object. The fixture's own manager pointer may not be used after this.
    rt.DestroyImmediate(&manager->object());
    EXPECT_EQ(UI::Hooks::VegetationLevel(), nullptr);
    EXPECT_EQ(OptimizationManager::Instance, nullptr);
}

TEST_F(OptimizationManagerTest, WithoutSamplesNoVerdictIsGiven) {
    manager->shouldOptimize = true;
    // An average over no samples has no meaning, so the call returns without touching the earlier
    // verdict or the groups.
    manager->CalculateAverageFrameRate();
    EXPECT_TRUE(manager->shouldOptimize);
    EXPECT_EQ(Hidden(), Names{});
}

struct LevelCase {
    const char* name;
    std::string level;
    Names hidden;
};

// Joins the fixture above with a parameter, so the table can use its manager and Hidden.
class VegetationLevelTable : public OptimizationManagerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(VegetationLevelTable, HidesExactlyTheLevelsGroups) {
    manager->shouldOptimize = true;
    // Level 6 switches off the parent group; if the next level did not show everything first,
    // "vegetation" would remain in the set.
    manager->SetPlantsRenderingLevel("6");  // every level starts from all shown
    manager->SetPlantsRenderingLevel(GetParam().level);
    EXPECT_EQ(Hidden(), GetParam().hidden);
}

// The sets do not simply grow with the level: trees_03 is hidden at 2, shown at 3 and 4, and
// hidden again at 5. Level 6 needs only the parent, as its children vanish with it, and levels
// outside 1 to 6 hide nothing.
INSTANTIATE_TEST_SUITE_P(
    Levels, VegetationLevelTable,
    ::testing::Values(LevelCase{"MinusOne", "-1", {}}, LevelCase{"Zero", "0", {}},
                      LevelCase{"One", "1", {"bushes"}},
                      LevelCase{"Two", "2", {"bushes", "trees_03", "trees_08"}},
                      LevelCase{"Three", "3", {"bushes", "trees_02", "trees_05", "trees_08"}},
                      LevelCase{"Four", "4", {"bushes", "trees_02", "trees_05", "trees_08", "trees_09"}},
                      LevelCase{"Five", "5",
                                {"bushes", "hedges", "trees_02", "trees_03", "trees_05", "trees_08", "trees_09"}},
                      LevelCase{"Six", "6", {"vegetation"}}, LevelCase{"Seven", "7", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velmara3D::Optimization
