// SPDX-License-Identifier: MIT
#include "src/world/season/SeasonAdditionalController.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/env/SkyTimeWeather.h"

namespace Velmara3D::Functions::SkyAndWeather {
namespace {

using engine::Color;
using engine::render::Material;
using engine::render::MeshRenderer;

// Starts from a default material and changes only the colour, so the tests tell materials apart by
// that one field.
Material Coloured(Color c) {
    Material m;
    m.color = c;
    return m;
}

// A broadleaf tree (in a hidden group), a conifer that ignores the season,
// and the switch over a sky in June.
class SeasonAdditionalControllerTest : public ::testing::Test {
  protected:
    // Members are initialised in this order, before SetUp runs: the runtime first, then the
    // materials, then the group and the trees built from them. Moving a tree above its material
    // would copy one that is not yet built.
    engine::Runtime rt;
    engine::env::SkyTimeWeather sky;
    const Material own = Coloured({0.5f, 0.6f, 0.2f, 1});
    const Material winter = Coloured({0.7f, 0.6f, 0.5f, 1});
    const Material normal = Coloured({0.3f, 0.5f, 0.2f, 1});
    const Material evergreen = Coloured({0.1f, 0.3f, 0.2f, 1});
    engine::Object* group = engine::Object::Create("trees_02");
    MeshRenderer* leaves = Tree(group, own, false);
    MeshRenderer* needles = Tree(nullptr, evergreen, true);

    // Puts the controller on the tree and the renderer on its child, and returns the renderer,
    // since the tests judge a tree by the material of its crown.
    static MeshRenderer* Tree(engine::Object* parent, const Material& m, bool ignoreSeason) {
        engine::Object* tree = engine::Object::Create("Tree", parent);
        auto* crown = engine::Object::Create("Crown", tree)->AddComponent<MeshRenderer>();
        crown->material = m;
        auto* c = tree->AddComponent<TreeSeasonController>();
        // The second entry is an empty reference, so each tree also checks that a gap in the list
        // does no harm.
        c->renderers = {engine::Ref<MeshRenderer>(crown), engine::Ref<MeshRenderer>()};
        c->ignoreSeason = ignoreSeason;
        return crown;
    }

    void SetUp() override {
        // Only the broadleaf tree hangs under this group. The conifer has no parent and stays
        // active.
        group->SetActive(false);
        ASSERT_TRUE(sky.Clock().SetDate(2023, 6, 15));
        auto* s = engine::Object::Create("Season")->AddComponent<SeasonAdditionalController>();
        s->environmentManager = &sky;
        s->winterMonths = {12, 1, 2};
        s->leavesWinterMaterial = winter;
        s->leavesNormalMaterial = normal;
    }
};

TEST_F(SeasonAdditionalControllerTest, SwitchesTheLeavesOnlyWhenTheWinterStatusChanges) {
    rt.Step(0.1);
    EXPECT_EQ(leaves->material, own) << "a start outside winter keeps the scene's own leaves";

    ASSERT_TRUE(sky.Clock().SetMonth(1));
    rt.Step(0.1);
    EXPECT_EQ(leaves->material, winter) << "a tree in a hidden group changes too";
    EXPECT_EQ(needles->material, evergreen);

    // Putting the old material back by hand makes a repeated write visible. January and February
    // are both in winterMonths, so the status stays the same through both steps.
    leaves->material = own;
    ASSERT_TRUE(sky.Clock().SetMonth(2));
    rt.Step(0.1);
    rt.Step(0.1);
    EXPECT_EQ(leaves->material, own) << "still winter: nothing is set again";

    // March is not in winterMonths, so the status flips back and the normal material is set, not
    // the one the tree began with.
    ASSERT_TRUE(sky.Clock().SetMonth(3));
    rt.Step(0.1);
    EXPECT_EQ(leaves->material, normal);
    EXPECT_EQ(needles->material, evergreen);
}

TEST(TreeSeasonController, SetsOnlyTheRenderersFirstMaterialSlot) {
    engine::Runtime rt;
    auto* crown = engine::Object::Create("Crown")->AddComponent<MeshRenderer>();
    auto* tree = engine::Object::Create("Tree")->AddComponent<TreeSeasonController>();
    tree->renderers = {engine::Ref<MeshRenderer>(crown)};
    const Material brown = Coloured({0.6f, 0.5f, 0.4f, 1});
    // The refused slot is tried first, while the crown still has its default material. After the
    // accepted call a stray write of the same brown would go unseen.
    tree->SetMaterial(brown, 1);
    EXPECT_EQ(crown->material, Material{}) << "a renderer has no second slot";
    tree->SetMaterial(brown, 0);
    EXPECT_EQ(crown->material, brown);
}

}  // namespace
}  // namespace Velmara3D::Functions::SkyAndWeather
