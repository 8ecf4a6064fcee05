// SPDX-License-Identifier: MIT
#include "src/ui/Hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velmara3D::UI {
namespace {

using Multiplayer::NetworkMode;

// Checks what the interface hooks answer by default and which network modes count as multiplayer.
// The first test installs no hook of its own, so it needs the defaults to be in place when it
// runs.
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
    // The cast value 9 matches none of the five modes listed before it and must not count as
    // multiplayer; the trace number tells which case failed.
    const Case cases[] = {{NetworkMode::Disconnected, false},     {NetworkMode::MultiplayerClient, true},
                          {NetworkMode::MultiplayerServer, true}, {NetworkMode::SinglePlayerHost, false},
                          {NetworkMode::MultiplayerHost, true},   {static_cast<NetworkMode>(9), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(Multiplayer::IsMultiplayerMode(c.mode), c.multiplayer);
    }
}

}  // namespace
}  // namespace Velmara3D::UI
