// SPDX-License-Identifier: MIT
#pragma once
// Builds the main menu of the main scene on a canvas of its own ("MenuCanvas"),
// above the main canvas and below the interface hub's boxes:
//
//   MenuCanvas/Menu                         the page (MenuUI on MenuCanvas)
//     Background                            BackgroundImagePlayer
//     Sidebar/Tabs/{Home,Multiplayer,Settings,About}Tab, Sidebar/CloseButton, Sidebar/QuitButton
//     Pages/HomePage                        ModeButtons ("PersonView", "Orienteering")
//     Pages/MultiplayerPage                 MultiplayerMenuManager and the lobby list
//     Pages/SettingsPage                    SettingsPanel
//     Pages/AboutPage                       AboutPanel
//
// The avatar editor of another layer opens from the menu through
// MainMenuOptions::avatarEntry: when set, the home page gets an "AvatarButton"
// that calls it (and the menu's onOpened / onClosed events are there to
// follow the menu).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "src/menu/BackgroundImagePlayer.h"
#include "src/menu/MenuUI.h"

namespace Velmara3D::UI::Menu {

inline constexpr const char* kMenuCanvas = "MenuCanvas";
inline constexpr int kMenuCanvasSortingOrder = 48;

struct MainMenuOptions {
    std::function<bool()> isLogin;
    std::function<std::optional<int>()> playerCount;
    std::function<std::optional<int>()> stickerCount;
    std::vector<ImageData> backgroundImages;
    std::vector<std::string> hourPictures;  // the lobby cells' 24 pictures
    float lobbyRefreshSeconds = 5;
    std::string versionText;
    // The sticker button's action; no button without one.
    std::function<void()> stickerButton;
    // Opens the avatar editor; no avatar button without one.
    std::function<void()> avatarEntry;
    // The language choices of the settings page: code and shown name.
    std::vector<std::pair<std::string, std::string>> languages;
};

MenuUI* BuildMainMenu(engine::Runtime& rt, const MainMenuOptions& options);

// Pieces of the menu, each filling `page`.
void BuildMultiplayerPage(engine::Object& page, const MainMenuOptions& options);
void BuildSettingsPage(engine::Object& page, const MainMenuOptions& options);

}  // namespace Velmara3D::UI::Menu
