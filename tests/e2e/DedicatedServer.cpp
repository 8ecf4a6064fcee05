// SPDX-License-Identifier: MIT
#include "tests/e2e/DedicatedServer.h"

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace velmara_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Brings up a dedicated server for a test and looks up the game time that the web API lists for a
// server. The settings file is written before the program starts in the same folder, and the call
// returns only once the start line shows up in the output or the wait has failed. Callers check
// the pid before they use the server.
RunningProgram StartDedicatedServer(const fs::path& folder, const std::string& webApiBaseUrl,
                                    const DedicatedServerSettings& settings, std::string* error) {
    fs::create_directories(folder / "Server");
    {
        // The stream is closed at the end of this block, so the whole file is on disk before the
        // server starts.
        std::ofstream file(folder / "Server" / "GameServerSettings.json");
        file << R"({"gameServerId":1,"enableGameServerTimeSimulation":)"
             << (settings.timeSimulation ? "true" : "false") << R"(,"dayTimeLength":30,"nightTimeLength":10,)"
             << R"("gameServerPort":)" << settings.port;
        if (!settings.adminPassword.empty()) file << R"(,"adminPassword":")" << settings.adminPassword << '"';
        file << R"(,"clientVersionRequirement":[]})";
    }
    RunningProgram server = StartProgram(
        VELMARA3D_PATH, {"--server", "--web-api", webApiBaseUrl, "--data-dir", (folder / "data").string()},
        {"VELMARA_ASSETS=" + std::string(VELMARA_SOURCE_DIR) + "/assets"}, folder, "server.log", 240s);
    if (server.pid < 0) {
        if (error) *error = "the dedicated server could not be started";
        return server;
    }
    if (!server.WaitForOutput(kServerStarted, 90s)) {
        // The order matters: the log is read only after the process has ended, so the error holds
        // all its output.
        server.Stop();
        WaitForProgram(server);
        if (error) *error = "the dedicated server did not start:\n" + ReadText(server.log);
        server.pid = -1;
    }
    return server;
}

std::string ListedGameTime(int webApiPort, int id) {
    httplib::Client http("127.0.0.1", webApiPort);
    auto r = http.Get("/game_server/?skip=0&limit=100");
    // The result is null when the request got no answer, so that is tested before the status.
    if (!r || r->status != 200) return {};
    auto list = nlohmann::json::parse(r->body, nullptr, false);
    if (!list.is_array()) return {};
    // An entry without an id counts as -1. The loop variable is not const because [] then adds a
    // null for a missing key, which fails the is_string test.
    for (auto& s : list)
        if (s.value("id", -1) == id && s["status"]["game_time"].is_string())
            return s["status"]["game_time"].get<std::string>();
    return {};
}

}  // namespace velmara_test
