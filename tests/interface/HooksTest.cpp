// SPDX-License-Identifier: MIT
#include "src/ui/Hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velmara3D::UI {
namespace {

using Multiplayer::NetworkMode;

TEST(HooksTest, DefaultsAnswerWhatASinglePlayerStartSees) {
    EXPECT_EQ(Hooks::NetworkMode().CurrentNetworkMode(), NetworkMode::SinglePlayerHost);
    EXPECT_FALSE(Hooks::NetworkMode().InMultiplayerMode());
    EXPECT_TRUE(Hooks::CurrentMode().ModePathNames().empty());
    EXPECT_EQ(Hooks::VegetationLevel(), nullptr);
    EXPECT_FALSE(Hooks::MainMenu().IsMenuOpen());
    Hooks::MainMenu().OpenMenu();  // the default menu ignores requests
    EXPECT_FALSE(Hooks::MainMenu().IsMenuOpen());
}

TEST(HooksTest, MultiplayerModesAreTheClientTheServerAndThePublicHost) {
    struct Case {
        NetworkMode mode;
        bool multiplayer;
    };
    const Case cases[] = {{NetworkMode::Disconnected, false},     {NetworkMode::MultiplayerClient, true},
                          {NetworkMode::MultiplayerServer, true}, {NetworkMode::SinglePlayerHost, false},
                          {NetworkMode::MultiplayerHost, true},   {static_cast<NetworkMode>(9), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(Multiplayer::IsMultiplayerMode(c.mode), c.multiplayer);
    }
}

class FakeLayer : public INetworkModeHook, public ICurrentModeHook, public IVegetationLevelHook, public IMainMenuHook {
public:
    NetworkMode CurrentNetworkMode() const override { return NetworkMode::MultiplayerHost; }
    std::vector<Basic::Localization::LocalizedString> ModePathNames() const override { return {"root", "child"}; }
    engine::Event<>& OnModePathChanged() override { return changed; }
    void SetPlantsRenderingLevel(std::string_view value) override { level = value; }
    bool IsMenuOpen() const override { return open; }
    void OpenMenu() override { open = true; }
    void CloseMenu() override { open = false; }

    engine::Event<> changed;
    std::string level;
    bool open = false;
};

TEST(HooksTest, InstalledHooksAnswerUntilNullRestoresTheDefaults) {
    FakeLayer layer;
    Hooks::SetNetworkMode(&layer);
    Hooks::SetCurrentMode(&layer);
    Hooks::SetVegetationLevel(&layer);
    Hooks::SetMainMenu(&layer);

    EXPECT_TRUE(Hooks::NetworkMode().InMultiplayerMode());
    EXPECT_EQ(Hooks::CurrentMode().ModePathNames().size(), 2u);
    EXPECT_EQ(Basic::ModePathSource::Get(), &layer);  // the breadcrumb reads the same source
    int changes = 0;
    auto sub = Hooks::CurrentMode().OnModePathChanged().Subscribe([&] { ++changes; });
    layer.changed.Invoke();
    EXPECT_EQ(changes, 1);
    Hooks::VegetationLevel()->SetPlantsRenderingLevel("4");
    EXPECT_EQ(layer.level, "4");
    Hooks::MainMenu().OpenMenu();
    EXPECT_TRUE(layer.open);

    Hooks::SetNetworkMode(nullptr);
    Hooks::SetCurrentMode(nullptr);
    Hooks::SetVegetationLevel(nullptr);
    Hooks::SetMainMenu(nullptr);
    EXPECT_FALSE(Hooks::NetworkMode().InMultiplayerMode());
    EXPECT_TRUE(Hooks::CurrentMode().ModePathNames().empty());
    EXPECT_EQ(Hooks::VegetationLevel(), nullptr);
    EXPECT_FALSE(Hooks::MainMenu().IsMenuOpen());
}

}  // namespace
}  // namespace Velmara3D::UI
