// SPDX-License-Identifier: MIT
#pragma once
// The main scene's managers: the interface hub and its templates (the loading
// panel with the program's tips), the site, the application's version and
// the debug drawing queue, the sky, time and weather owner, the web API
// connection, the network manager with its authenticator and connect road,
// the player template and the game server (starter, manager, clock driver).
// Its own canvas (AccountBar.h) holds the function bar and, for a client, the
// account bar. A client's scene also has the cameras (Cameras.h), the input
// layer (InputLayer.h) and the music (Music.h).
// Persistent managers that already exist (the hub, the web API connection)
// are kept, not duplicated.

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Velmara3D::Scenes {

// Template of every player object: a networked object with its mode stack.
inline constexpr const char* kPlayerTemplate = "player";
// Scene id of the game server object, the same on every peer.
inline constexpr uint64_t kGameServerSceneId = 0x47616D6553657276;  // "GameServ"
// The web API's base address when the command line names none.
inline constexpr const char* kDefaultWebApi = "http://127.0.0.1:8780/";

struct MainSceneOptions {
    bool server = false;  // the dedicated game server role
    std::string webApi;   // base address; empty: kDefaultWebApi
};

// Registers the player template (and marks it spawnable once the network manager exists).
void RegisterPlayerTemplate(engine::Runtime& runtime);
void BuildMainScene(engine::Scene& scene, engine::Runtime& runtime,
                    const MainSceneOptions& options);

}  // namespace Velmara3D::Scenes
