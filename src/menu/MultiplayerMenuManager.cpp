// SPDX-License-Identifier: MIT
#include "src/menu/MultiplayerMenuManager.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutRebuilder.h"
#include "src/menu/ParsePort.h"
#include "src/ui/UIInterfaceManager.h"
#include "src/ui/localization/FormatText.h"

namespace Velmara3D::UI::Menu {
namespace {

using Multiplayer::NetworkMode;

// Polls the network state every frame and pushes it into the page's objects, while the button
// handlers only ask the road to start a mode. Nothing about the mode is stored here: a button
// press becomes visible when a later Update reads the changed state. Show and SetText compare
// before they write, so a frame without changes leaves those objects and labels alone. Each of
// them also accepts an empty reference, which lets a page be built without some of its parts.
void Show(const engine::Ref<engine::Object>& o, bool shown) {
    if (engine::Object* obj = o.get(); obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* t = label.get(); t && t->text() != text) t->SetText(text);
}

bool RoomMode(NetworkMode m) {
    return m == NetworkMode::MultiplayerClient || m == NetworkMode::MultiplayerServer ||
           m == NetworkMode::MultiplayerHost;
}

}  // namespace

// The assigned reference wins over the global instance. Both can be missing, so callers test the
// result for null.
Multiplayer::MultiplayerManager* MultiplayerMenuManager::Road() const {
    if (auto* road = multiplayerManager.get()) return road;
    return Multiplayer::MultiplayerManager::Instance;
}

// A missing field counts as a bad port too. Join and PublicHost look up the road first, so without
// a road no message box appears.
std::optional<uint16_t> MultiplayerMenuManager::Port() const {
    const engine::ui::InputField* field = portInputField.get();
    std::optional<uint16_t> port = field ? ParsePort(field->text()) : std::nullopt;
    if (!port)
        if (UIInterfaceManager* hub = UIInterfaceManager::Instance)
            hub->SimpleMessageBox(kBadPortContent, nullptr, kBadPortTitle);
    return port;
}

void MultiplayerMenuManager::SinglePlayer() {
    if (auto* road = Road()) road->StartSinglePlayerMode(false);
}

void MultiplayerMenuManager::Join() {
    auto* road = Road();
    if (!road) return;
    const std::optional<uint16_t> port = Port();
    if (!port) return;
    const engine::ui::InputField* ip = ipInputField.get();
    // The address goes on as typed, without a check here; a missing field gives an empty string.
    road->StartMultiplayerMode(ip ? ip->text() : std::string(), *port);
}

void MultiplayerMenuManager::PublicHost() {
    auto* road = Road();
    if (!road) return;
    if (const std::optional<uint16_t> port = Port()) road->StartPublicHostMode(*port);
}

void MultiplayerMenuManager::ToggleDebug() {
    if (engine::Object* page = debugPage.get()) page->SetActive(!page->activeSelf());
}

std::string MultiplayerMenuManager::StateText() const {
    const Multiplayer::MultiplayerManager* road = Road();
    if (!road) return {};
    const auto* net = road->networkManager.get();
    if (!net) net = road->object().GetComponent<Multiplayer::VelmaraNetworkManager>();
    const bool server = net && net->isServerActive();
    const bool client = net && net->isClientActive();
    if (road->InMultiplayerMode()) {
        // Both flags together mean Host, so that case is tested before the single ones. With
        // neither active the role is empty and the brackets stay empty.
        const char* role = server && client ? "Host" : server ? "Server" : client ? "Client" : "";
        std::string text = "联机模式\n" + Basic::Localization::FormatText("({0}) Running via {1}", {role, transportName});
        if (client) text += "Connected to : " + road->CurrentAddress();
        return text;
    }
    return "单机模式\n" + Basic::Localization::FormatText("(Host) Running via {0}", {transportName});
}

void MultiplayerMenuManager::Update() {
    const bool signedIn = isLogin && isLogin();
    Show(needLoginText, !signedIn);
    Show(mainContent, signedIn);
    const Multiplayer::MultiplayerManager* road = Road();
    const bool inRoom = road && RoomMode(road->currentNetworkMode);
    Show(lobbyPage, !inRoom);
    Show(serverPage, inRoom);
    // These labels are refreshed only in a room. In the lobby they keep their last texts while the
    // server page is hidden.
    if (inRoom) {
        if (engine::Object* root = rebuildLayoutRoot.get())
            engine::ui::LayoutRebuilder::MarkLayoutForRebuild(*root);
        SetText(serverNameHolder, road->currentConnectedServer ? road->currentConnectedServer->serverName
                                                               : road->CurrentAddress());
        // A dash stands for an unknown count, which keeps it apart from a known count of 0.
        const std::optional<int> players = playerCount ? playerCount() : std::nullopt;
        SetText(playerCountHolder, players ? std::to_string(*players) : "-");
        const std::optional<int> stickers = stickerCount ? stickerCount() : std::nullopt;
        SetText(stickerCountHolder, stickers ? std::to_string(*stickers) : "-");
    }
    // Set outside the room branch because the single-player host has a state line as well.
    SetText(stateText, StateText());
}

}  // namespace Velmara3D::UI::Menu
