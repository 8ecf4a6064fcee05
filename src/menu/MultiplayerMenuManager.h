// SPDX-License-Identifier: MIT
#pragma once
// The multiplayer page of the main menu. Every frame it shows what the
// network state allows: a sign-in hint for visitors; the lobby (join by
// address and port, host a public room, the lobby list) while the program
// runs a single-player host, or the room's page (its name, players, stickers
// and the button back to single player) while it runs a multiplayer mode;
// and a state line. The buttons start the connect road; a port box that is
// empty, not a number or outside 0..65535 shows the fixed port box and starts
// nothing. Scene component of the menu; main thread only.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/multiplayer/MultiplayerManager.h"

namespace Velmara3D::UI::Menu {

inline constexpr const char* kDefaultTransportName = "ENet";

class MultiplayerMenuManager : public engine::Component {
  public:
    // The connect road; null: MultiplayerManager::Instance.
    engine::Ref<Multiplayer::MultiplayerManager> multiplayerManager;
    engine::Ref<engine::Object> lobbyPage, needLoginText, mainContent, serverPage;
    engine::Ref<engine::ui::Text> serverNameHolder, playerCountHolder, stickerCountHolder;
    engine::Ref<engine::Object> rebuildLayoutRoot;
    engine::Ref<engine::Object> debugPage;
    engine::Ref<engine::ui::Text> stateText;
    engine::Ref<engine::ui::InputField> ipInputField, portInputField;

    // Facts of other layers; empty ones read as nobody signed in, no game
    // server, no sticker layer.
    std::function<bool()> isLogin;
    std::function<std::optional<int>()> playerCount;
    std::function<std::optional<int>()> stickerCount;
    std::string transportName = kDefaultTransportName;

    // The buttons of the page.
    void SinglePlayer();
    void Join();
    void PublicHost();
    void ToggleDebug();

    // The state line for the current network state.
    std::string StateText() const;

    void Update() override;

  private:
    Multiplayer::MultiplayerManager* Road() const;
    // The port box as a port, or the port box shown and nothing.
    std::optional<uint16_t> Port() const;
};

}  // namespace Velmara3D::UI::Menu
