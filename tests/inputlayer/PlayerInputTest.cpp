// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputRuntimeSystem.h"
#include "engine/input/LoadInputActionAsset.h"
#include "engine/input/PlayerInput.h"

namespace engine::input {
namespace {

// Checks which action map a PlayerInput keeps enabled. The fixture registers an asset with two
// maps and adds a player without giving it the asset; the tests call SetActions themselves, so
// they can choose defaultActionMap first. The input system owns the asset, while the fixture and
// the player only refer to it, and the last test takes it away under them.
class PlayerInputTest : public ::testing::Test {
  protected:
    PlayerInputTest() {
        auto parsed = ParseInputActionAsset(
            R"({"name": "Test", "maps": [
                 {"name": "First", "actions": [{"name": "A", "type": "button"}]},
                 {"name": "Second", "actions": [{"name": "B", "type": "button"}]}]})",
            Input(rt).Composites());
        EXPECT_TRUE(parsed.asset) << parsed.error;
        asset = &Input(rt).AddAsset(std::move(*parsed.asset));
        object = Object::Create("Player");
        player = object->AddComponent<PlayerInput>();
    }
    // Asks the asset and not the player. The map must exist, as the result of FindMap is used
    // unchecked.
    bool Enabled(const char* map) { return asset->FindMap(map)->IsEnabled(); }

    Runtime rt;
    InputActionAsset* asset = nullptr;
    Object* object = nullptr;
    PlayerInput* player = nullptr;
};

TEST_F(PlayerInputTest, CurrentMapIsTheDefaultOrTheFirstAndIsEnabledWhileTheComponentIs) {
    player->defaultActionMap = "Second";
    player->SetActions(asset);
    EXPECT_EQ(player->currentActionMap()->Name(), "Second");
    EXPECT_TRUE(Enabled("Second"));
    EXPECT_FALSE(Enabled("First"));

    player->SetEnabled(false);
    EXPECT_FALSE(Enabled("Second"));
    // Enabled again so that the next false comes from the inactive object alone; the map needs
    // both switches on.
    player->SetEnabled(true);
    object->SetActive(false);
    EXPECT_FALSE(Enabled("Second"));
    object->SetActive(true);
    EXPECT_TRUE(Enabled("Second"));

    // An unknown default falls back to the first map, and setting the same asset again turns the
    // old map off.
    player->defaultActionMap = "Missing";
    player->SetActions(asset);
    EXPECT_EQ(player->currentActionMap()->Name(), "First");
    EXPECT_FALSE(Enabled("Second"));
}

TEST_F(PlayerInputTest, SwitchingMapsMovesTheEnabledStateAndRefusesAnUnknownMap) {
    player->SetActions(asset);
    EXPECT_TRUE(player->SwitchCurrentActionMap("Second"));
    EXPECT_TRUE(Enabled("Second"));
    EXPECT_FALSE(Enabled("First"));
    EXPECT_FALSE(player->SwitchCurrentActionMap("Third"));
    EXPECT_EQ(player->currentActionMap()->Name(), "Second");

    // A disabled player still changes its current map but leaves the new one off.
    player->SetEnabled(false);
    EXPECT_TRUE(player->SwitchCurrentActionMap("First"));
    EXPECT_FALSE(Enabled("First"));
}

TEST_F(PlayerInputTest, AnAssetRemovedFromTheInputSystemReadsAsNone) {
    player->SetActions(asset);
    ASSERT_TRUE(Input(rt).RemoveAsset(*asset));
    EXPECT_EQ(player->actions(), nullptr);
    EXPECT_EQ(player->currentActionMap(), nullptr);
    player->SetEnabled(false);  // must not touch the removed asset
    EXPECT_FALSE(player->SwitchCurrentActionMap("First"));
}

}  // namespace
}  // namespace engine::input
