// SPDX-License-Identifier: MIT
#pragma once
// The main scene's sticker service: one networked object with the store and
// the service, the same scene id on every peer. The store opens in every
// role (a client serves its own single-player or multiplayer host); the
// dedicated server quits when another program holds the store's folder.

#include <cstdint>

#include "engine/core/Runtime.h"
#include "src/multiplayer/VelmaraNetworkManager.h"

namespace Velmara3D::Scenes {

// Scene id of the sticker service object, the same on every peer.
inline constexpr uint64_t kStickersSceneId = 0x537469636B657273;  // "Stickers"
// Exit code of a dedicated server whose sticker folder is locked by another program.
inline constexpr int kExitStickersUnavailable = 5;

void BuildStickers(engine::Runtime& runtime, Multiplayer::VelmaraNetworkManager& network,
                   bool server);

}  // namespace Velmara3D::Scenes
