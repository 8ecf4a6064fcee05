// SPDX-License-Identifier: MIT
#pragma once
// The main scene's sticker service: one networked object with the store and
// the service, the same scene id on every peer. The store opens in every
// role (a client serves its own single-player or multiplayer host); the
// dedicated server quits when another program holds the store's folder.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/replication/NetworkManager.h"
#include "src/modes/ModesManager.h"
#include "src/multiplayer/VelmaraNetworkManager.h"
#include "src/ui/function_bar/FunctionUnit.h"

namespace Velmara3D::Scenes {

// Scene id of the sticker service object, the same on every peer.
inline constexpr uint64_t kStickersSceneId = 0x537469636B657273;  // "Stickers"
// Exit code of a dedicated server whose sticker folder is locked by another program.
inline constexpr int kExitStickersUnavailable = 5;

// On a client the sticker layer, its dialogs and editors come with it.
void BuildStickers(engine::Runtime& runtime, Multiplayer::VelmaraNetworkManager& network,
                   bool server);

// The sticker posting mode, a child of the person view: its template (every
// role), its entry in a player's mode stack and its spawnable template.
void RegisterStickerModeTemplates(engine::Runtime& runtime);
void AddStickerModes(std::vector<Modes::ModesManager::ModeTemplate>& templates);
void RegisterStickerModeSpawnables(engine::net::NetworkManager& net);
// The person view's tool button that opens the stickers window.
std::shared_ptr<UI::FunctionUnit> StickersFunctionUnit(engine::Object& controlTarget);

}  // namespace Velmara3D::Scenes
