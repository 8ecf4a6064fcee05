// SPDX-License-Identifier: MIT
#include "scenes/Social.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scenes/SkyTimeWeatherManager.h"
#include "src/accounts/AccountManager.h"
#include "src/modes/Mode.h"
#include "src/modes/ModeHooks.h"
#include "src/modes/ModesManager.h"
#include "src/multiplayer/ChatBoxFunctionWindow.h"
#include "src/multiplayer/ChatManager.h"
#include "src/multiplayer/GameServerManager.h"
#include "src/multiplayer/GameServerTimeManagement.h"
#include "src/multiplayer/NameSign.h"
#include "src/multiplayer/PlayerList.h"
#include "src/multiplayer/ServerCommandManager.h"
#include "src/multiplayer/WordFilter.h"
#include "src/ui/Hooks.h"

namespace Velmara3D::Scenes {

namespace {

constexpr engine::Vector2 kPlayerListSize{220, 180};

// Gives an empty string when there is no account manager, nobody is signed in or no account is
// set. The checks run left to right, so the account is not touched before it is known to exist.
std::string SignedInUserId() {
    auto* accounts = AccountManagement::AccountManager::Instance;
    if (!accounts || !accounts->isLogin || !accounts->currentUserAccount) return {};
    return accounts->currentUserAccount->userId;
}

// The player list: a column of rows at the right edge, shown while the room
// has players.
void BuildPlayerList(engine::Object& canvas) {
    engine::Object* panel = engine::ui::CreateUIObject("PlayerList", &canvas);
    // Anchored at the corner (1, 1), with the offset moving it 8 units in from the right edge and
    // 96 down from the top.
    engine::ui::Place(panel, {1, 1}, {1, 1}, {1, 1}, kPlayerListSize, {-8, -96});
    panel->AddComponent<engine::ui::Image>()->color = {0.08f, 0.1f, 0.14f, 0.6f};
    auto* column = panel->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->padding = {6, 6, 6, 6};
    column->spacing = 2;
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;
    // The height follows the rows' preferred size, so 180 in kPlayerListSize is just the starting
    // height; the width of 220 stays.
    panel->AddComponent<engine::ui::ContentSizeFitter>()->SetVerticalFit(engine::ui::FitMode::PreferredSize);
    auto* list = panel->AddComponent<Multiplayer::UI::PlayerList>();
    list->playerListCellTemplate = Multiplayer::UI::BuildPlayerListCell;
    list->shownWhenNotEmpty = panel;
    // Only a room shared with others lists its players.
    list->shown = [] {
        // The mode is asked for on each call, so the list follows a change from single player to a
        // shared room without being rebuilt.
        const auto mode = UI::Hooks::NetworkMode().CurrentNetworkMode();
        return mode == Multiplayer::NetworkMode::MultiplayerHost || mode == Multiplayer::NetworkMode::MultiplayerClient;
    };
}

void InstallNameSigns(engine::Object& canvas) {
    engine::Object* layer = engine::ui::CreateUIObject("PlayerSigns", &canvas);
    engine::ui::GetRectTransform(layer)->Stretch();
    layer->SetSiblingIndex(0);  // under the rest of the interface
    layer->AddComponent<Multiplayer::UI::PlayerSignsPanel>();
    // The hook is global and can outlive this scene's canvas, so it captures nothing from here and
    // finds the panel through Instance when a mode asks for a sign. With no panel the call does
    // nothing.
    Modes::ModeHooks::createPlayerSign = [](Modes::Mode& mode) {
        auto* panel = Multiplayer::UI::PlayerSignsPanel::Instance;
        if (!panel) return;
        // The sign's functions may run after the mode is destroyed. They hold this Ref instead of
        // the plain reference, and a dead one tests false, giving a zero position and no account.
        engine::Ref<Modes::Mode> ref(&mode);
        panel->CreatePlayerSign(
            {engine::Ref<engine::Component>(&mode),
             [ref] { return ref ? ref->PlayerSignWorldSpaceLocation() : engine::Vector3{}; },
             [ref]() -> std::optional<AccountManagement::UserAccount> {
                 // Two things can be missing, the mode and its manager; either way there is no
                 // account to show.
                 Modes::ModesManager* stack = ref ? ref->modesManager.get() : nullptr;
                 // The account is read on each call, so one that arrives after the sign was made
                 // is still picked up.
                 return stack ? *stack->userAccount : std::nullopt;
             }});
    };
}

}  // namespace

std::shared_ptr<UI::FunctionUnit> ChatFunctionUnit(engine::Object& controlTarget) {
    auto unit = std::make_shared<UI::FunctionUnit>();
    unit->icon = "icons/chat.png";
    unit->functionName = "fw-chat";
    // This is the template that BuildSocialLayer registers on clients, so the unit depends on that
    // call having been made before its window is opened.
    unit->functionWindow = Multiplayer::TextChat::kChatBoxFunctionWindowTemplate;
    unit->controlTarget = &controlTarget;
    unit->buttonName = "ChatButton";
    return unit;
}

void BuildSocialLayer(engine::Runtime& rt, engine::Object& gameServer, engine::Object& canvas, bool server) {
    using namespace Multiplayer::GameServerManagement;
    auto* commands = gameServer.AddComponent<ServerCommandManager>();
    // Both managers are looked up once, here, so they must already be on `gameServer` when this
    // function is called.
    commands->_gameServerManager = gameServer.GetComponent<GameServerManager>();
    commands->_gameServerTimeManagement = gameServer.GetComponent<GameServerTimeManagement>();
    // Looks the sky up at the time of use, so the order in which the scene builds the sky and this
    // layer does not matter. Without a sky manager the result is null.
    commands->environmentManager = []() -> engine::env::SkyTimeWeather* {
        auto* owner = SkyTimeWeatherManager::Instance;
        return owner ? &owner->sky() : nullptr;
    };
    // Passes the function, not its result, so commands see whoever is signed in at the time, not
    // at scene build.
    commands->signedInUserId = SignedInUserId;
    auto* chat = gameServer.AddComponent<Multiplayer::TextChat::ChatManager>();
    // The chat points at the command manager made above, which is why that one is created first.
    chat->serverCommandManager = commands;
    chat->signedInUserId = SignedInUserId;
    // What follows is interface or serves it, and a dedicated server has no use for it; `canvas`
    // is touched only past this point.
    if (server) return;

    auto* words = rt.CreateObject("IllegalWordsChecker")->AddComponent<Multiplayer::Utility::IllegalWordsChecker>();
    words->illegalWordsFiles.push_back(engine::Application::AssetPath("words/illegal-words.txt"));
    Multiplayer::TextChat::RegisterChatBoxFunctionWindowTemplate(rt);
    BuildPlayerList(canvas);
    InstallNameSigns(canvas);
}

}  // namespace Velmara3D::Scenes
