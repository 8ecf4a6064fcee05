// SPDX-License-Identifier: MIT
#pragma once
// A dedicated server started as an operator starts one: in a working folder
// of its own whose ./Server/GameServerSettings.json is written first, against
// the test's local web API, with the shipped assets.

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/e2e/RunProgram.h"

namespace velmara_test {

// The log line a dedicated server writes once its room is open.
inline constexpr const char* kServerStarted = "[MultiplayerManager.ConnectCoroutine] Server started.";

struct DedicatedServerSettings {
    uint16_t port = 0;
    bool timeSimulation = false;
    std::string adminPassword;  // empty: the settings file has no admin password
};

// Writes the settings file below `folder`, starts `velmara3d --server` there
// (its data folder `folder`/data, its log "server.log") and waits up to 90 s
// for kServerStarted. A server that did not start is stopped and `error`
// holds its log; the result then has pid -1.
RunningProgram StartDedicatedServer(const std::filesystem::path& folder, const std::string& webApiBaseUrl,
                                    const DedicatedServerSettings& settings, std::string* error);

// The game_time that the web API at `webApiPort` lists for server `id`, or "".
std::string ListedGameTime(int webApiPort, int id);

}  // namespace velmara_test
