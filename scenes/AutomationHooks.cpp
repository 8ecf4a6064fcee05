// SPDX-License-Identifier: MIT
#include "scenes/AutomationHooks.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/automation/ScriptHooks.h"
#include "src/modes/Mode.h"
#include "src/modes/ModesManager.h"
#include "src/multiplayer/MultiplayerManager.h"
#include "src/multiplayer/NetworkModeName.h"

namespace Velmara3D::Scenes {
namespace {

using engine::automation::NetworkModeRequest;
using engine::automation::NetworkModeStatus;
using engine::automation::ScriptHooks;
using Multiplayer::MultiplayerManager;
using Multiplayer::NetworkMode;

std::optional<std::string> CurrentModeId() {
    Modes::ModesManager* modes = Modes::ModesManager::Instance();
    if (!modes) return std::nullopt;
    const Modes::Mode* current = modes->CurrentMode();
    return current ? current->modeId : std::string();
}

bool EnterMode(const std::string& modeId, std::string* why) {
    Modes::ModesManager* modes = Modes::ModesManager::Instance();
    if (!modes) {
        *why = "there is no local player to enter \"" + modeId + "\"";
        return false;
    }
    const auto& templates = modes->modeTemplates;
    if (std::none_of(templates.begin(), templates.end(),
                     [&](const auto& t) { return t.modeId == modeId; })) {
        *why = "the local player has no mode \"" + modeId + "\"";
        return false;
    }
    modes->GotoMode(modeId);
    return true;
}

NetworkMode TargetOf(NetworkModeRequest request) {
    switch (request) {
        case NetworkModeRequest::Host:
            return NetworkMode::MultiplayerHost;
        case NetworkModeRequest::Join:
            return NetworkMode::MultiplayerClient;
        case NetworkModeRequest::SinglePlayerHost:
            break;
    }
    return NetworkMode::SinglePlayerHost;
}

bool StartNetworkMode(NetworkModeRequest request, const std::string& address, uint16_t port,
                      std::string* why) {
    MultiplayerManager* road = MultiplayerManager::Instance;
    if (!road) {
        *why = "this scene has no network modes";
        return false;
    }
    switch (request) {
        case NetworkModeRequest::SinglePlayerHost:
            road->StartSinglePlayerMode(false);
            break;
        case NetworkModeRequest::Host:
            road->StartPublicHostMode(port);
            break;
        case NetworkModeRequest::Join:
            road->StartMultiplayerMode(address, port);
            break;
    }
    return true;
}

NetworkModeStatus NetworkModeStatusOf(NetworkModeRequest request) {
    const MultiplayerManager* road = MultiplayerManager::Instance;
    if (!road) return {false, false, "no network mode (the scene has gone)"};
    return {road->inConnection, road->currentNetworkMode == TargetOf(request),
            Multiplayer::NetworkModeName(road->currentNetworkMode)};
}

}  // namespace

void InstallAutomationHooks() {
    ScriptHooks::currentModeId = CurrentModeId;
    ScriptHooks::enterMode = EnterMode;
    ScriptHooks::startNetworkMode = StartNetworkMode;
    ScriptHooks::networkModeStatus = NetworkModeStatusOf;
}

}  // namespace Velmara3D::Scenes
