// SPDX-License-Identifier: MIT
#include "engine/ui/RectTransform.h"
#include "src/menu/LobbyPage.h"
#include "src/menu/MainMenuBuilder.h"
#include "src/menu/MenuWidgets.h"
#include "src/menu/MultiplayerMenuManager.h"
#include "src/multiplayer/MultiplayerManager.h"

namespace Velmara3D::UI::Menu {
namespace {

using engine::ui::TextAnchor;

// Builds the object tree of the multiplayer page once and hands the parts that change later to a
// MultiplayerMenuManager on the page itself. The lobby and the server page fill the same area
// below the state line, and the manager decides which of them is active. Button callbacks hold a
// plain pointer to the manager, so it has to live as long as the buttons; both belong to the
// page's tree. Value labels get no text id here because the manager writes them directly.
engine::ui::Text* InfoRow(engine::Object* parent, const char* name, const char* labelId, float y) {
    engine::Object* row = Place(parent, name, {0, 1}, {520, 32}, {0, y});
    Label(Place(row, "Label", {0, 0.5f}, {200, 32}, {0, 0}), 18, TextAnchor::MiddleLeft, labelId)->color = {1, 1, 1, 0.7f};
    return Label(Place(row, "Value", {0, 0.5f}, {320, 32}, {200, 0}), 20, TextAnchor::MiddleLeft);
}

}  // namespace

void BuildMultiplayerPage(engine::Object& page, const MainMenuOptions& options) {
    auto* manager = page.AddComponent<MultiplayerMenuManager>();
    manager->isLogin = options.isLogin;
    manager->playerCount = options.playerCount;
    manager->stickerCount = options.stickerCount;

    engine::Object* needLogin = Place(&page, "NeedLoginText", {0.5f, 0.5f}, {600, 60}, {0, 0});
    Label(needLogin, 22, TextAnchor::MiddleCenter, "menu-mp-need-login");
    manager->needLoginText = needLogin;

    // The second pair holds the right and top insets, so the content starts 76 below the page's
    // top edge.
    engine::Object* content = Fill(&page, "MainContent", {24, 24}, {24, 76});
    manager->mainContent = content;
    engine::Object* state = Place(content, "StateText", {0, 1}, {700, 52}, {0, 0});
    manager->stateText = Label(state, 15, TextAnchor::UpperLeft);
    manager->stateText->color = {1, 1, 1, 0.7f};
    MenuButton(Place(content, "DebugButton", {1, 1}, {90, 30}, {0, 0}), "menu-mp-debug",
               [manager] { manager->ToggleDebug(); }, kQuietButtonColor);
    engine::Object* debug = Place(content, "DebugPage", {1, 1}, {300, 60}, {0, -36});
    debug->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 0.6f};
    // Written once from the constants while building. The state line, in contrast, reads the
    // manager's transportName each time.
    Label(Fill(debug, "Text", {8, 4}, {8, 4}), 14, TextAnchor::UpperLeft)->SetText(
        "Transport: " + std::string(kDefaultTransportName) + "\nDefault port: " +
        std::to_string(Multiplayer::kDefaultPort));
    // Starts hidden; ToggleDebug flips it from here on.
    debug->SetActive(false);
    manager->debugPage = debug;

    // Single-player host: join a room by address or from the list, or host one.
    engine::Object* lobby = Fill(content, "LobbyPage", {0, 0}, {0, 64});
    // The top inset of 64 clears the 52 high state text and leaves a gap of 12.
    manager->lobbyPage = lobby;
    // The row is laid out by hand from left to right: label 0 to 90, address 90 to 290, port 300
    // to 400, join 412 to 532, host 544 to 704. Widening one part means moving those after it.
    engine::Object* join = Place(lobby, "JoinRow", {0, 1}, {900, 44}, {0, 0});
    Label(Place(join, "Label", {0, 0.5f}, {90, 40}, {0, 0}), 18, TextAnchor::MiddleLeft, "menu-mp-address");
    manager->ipInputField = MenuField(Place(join, "IpInputField", {0, 0.5f}, {200, 40}, {90, 0}), "menu-mp-address", "127.0.0.1");
    manager->portInputField = MenuField(Place(join, "PortInputField", {0, 0.5f}, {100, 40}, {300, 0}), "menu-mp-port", "");
    MenuButton(Place(join, "JoinButton", {0, 0.5f}, {120, 40}, {412, 0}), "menu-mp-join", [manager] { manager->Join(); });
    MenuButton(Place(join, "HostButton", {0, 0.5f}, {160, 40}, {544, 0}), "menu-mp-host",
               [manager] { manager->PublicHost(); });
    Label(Place(lobby, "LobbyTitle", {0, 1}, {400, 32}, {0, -60}), 20, TextAnchor::MiddleLeft, "menu-mp-lobby");
    // The title starts at 60 and is 32 high, so it ends at 92; the list begins 8 below it.
    engine::Object* list = Fill(lobby, "LobbyList", {0, 0}, {0, 100});
    BuildLobbyList(*list, options.lobbyRefreshSeconds);

    // A multiplayer mode: the room and the way back to single player.
    engine::Object* server = Fill(content, "ServerPage", {0, 0}, {0, 64});
    manager->serverPage = server;
    // The whole server page is the layout root, which Update marks for a rebuild in each frame
    // spent in a room.
    manager->rebuildLayoutRoot = server;
    manager->serverNameHolder = InfoRow(server, "ServerName", "menu-mp-server-name", 0);
    // Rows are 32 high and 40 apart. The third ends at 112, which leaves 24 above the button at
    // 136.
    manager->playerCountHolder = InfoRow(server, "PlayerCount", "menu-mp-player-count", -40);
    manager->stickerCountHolder = InfoRow(server, "StickerCount", "menu-mp-sticker-count", -80);
    MenuButton(Place(server, "SinglePlayerButton", {0, 1}, {240, 44}, {0, -136}), "menu-mp-single",
               [manager] { manager->SinglePlayer(); });
    // The lobby is the starting view until the manager's first Update chooses by network mode.
    server->SetActive(false);
}

}  // namespace Velmara3D::UI::Menu
