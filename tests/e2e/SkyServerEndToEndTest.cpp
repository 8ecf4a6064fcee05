// SPDX-License-Identifier: MIT
// The time and weather windows of a client of a dedicated server, as a person
// uses them: the server's clock stands (no time simulation); the signed-in
// client joins, sets the room's date, time and weather with admin commands in
// the chat, then finds the time window showing the room's date and clock with
// the note that the server sets them (and no speed row), drags the sliders
// without changing the clock, and finds the weather window not interactable,
// its arrows changing nothing.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "tests/e2e/ClientSession.h"
#include "tests/e2e/LocaleTable.h"
#include "tests/e2e/RunProgram.h"
#include "tests/support/FreeUdpPort.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace velmara_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kAdminPassword = "e2e-sky-admin-secret";
constexpr const char* kServerStarted = "[MultiplayerManager.ConnectCoroutine] Server started.";

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The game_time the web API lists for server `id`, or "".
std::string ListedGameTime(int webApiPort, int id) {
    httplib::Client http("127.0.0.1", webApiPort);
    auto r = http.Get("/game_server/?skip=0&limit=100");
    if (!r || r->status != 200) return {};
    auto list = nlohmann::json::parse(r->body, nullptr, false);
    if (!list.is_array()) return {};
    for (auto& s : list)
        if (s.value("id", -1) == id && s["status"]["game_time"].is_string())
            return s["status"]["game_time"].get<std::string>();
    return {};
}

TEST(SkyServerEndToEnd, AClientOfADedicatedServerSeesTheRoomsClockAndCannotChangeTimeOrWeather) {
    std::string error;
    auto webApi = WebApiDevProcess::Start(WebApiDevProcess::DefaultDataDir(), false, &error);
    ASSERT_TRUE(webApi) << error;
    auto table = LocaleTable::Load(LocaleTable::ShippedFile(), &error);
    ASSERT_TRUE(table) << error;
    const std::string rain = table->Text("weather-rain", "zh-CN").value_or("");
    const std::string serverNote = table->Text("fw-time-settings-server", "zh-CN").value_or("");
    ASSERT_FALSE(rain.empty());
    ASSERT_FALSE(serverNote.empty());
    const uint16_t port = FreeUdpPort();
    ASSERT_NE(port, 0);

    ClientSession serverFolder("sky-server");
    fs::create_directories(serverFolder.dir() / "Server");
    std::ofstream(serverFolder.dir() / "Server" / "GameServerSettings.json")
        << R"({"gameServerId":1,"enableGameServerTimeSimulation":false,"dayTimeLength":30,"nightTimeLength":10,)"
        << R"("gameServerPort":)" << port << R"(,"adminPassword":")" << kAdminPassword
        << R"(","clientVersionRequirement":[]})";
    RunningProgram server = StartProgram(
        VELMARA3D_PATH, {"--server", "--web-api", webApi->BaseUrl(), "--data-dir", (serverFolder.dir() / "data").string()},
        {"VELMARA_ASSETS=" + std::string(VELMARA_SOURCE_DIR) + "/assets"}, serverFolder.dir(), "server.log", 240s);
    ASSERT_GE(server.pid, 0);
    ASSERT_TRUE(server.WaitForOutput(kServerStarted, 90s)) << ReadFile(server.log);

    ClientSession client(::testing::UnitTest::GetInstance()->current_test_info()->name());
    ProgramResult run = client.Run("sky-server-client.json",
                                   {{"user", "alice"},
                                    {"password", "alice-demo-pass"},
                                    {"port", std::to_string(port)},
                                    {"admin", kAdminPassword},
                                    {"rain", rain},
                                    {"servernote", serverNote}},
                                   webApi->BaseUrl());
    EXPECT_EQ(run.exitCode, 0) << run.Describe() << ": " << ScriptFailure(run) << "\n" << run.output;

    // The room's clock after the client's drags, as the server reports it.
    std::string gameTime;
    for (int i = 0; i < 40 && gameTime.find("2024-03-09T17:45") == std::string::npos; ++i) {
        std::this_thread::sleep_for(500ms);
        gameTime = ListedGameTime(webApi->Port(), 1);
    }
    EXPECT_NE(gameTime.find("2024-03-09T17:45"), std::string::npos) << "listed game_time: " << gameTime;
    server.Stop();
    WaitForProgram(server);
    if (run.exitCode != 0) return;

    if (!NoDrawingReason(run.output).empty()) GTEST_SKIP() << "no offscreen drawing on this machine";
    auto timeShot = client.Shot("time-window.png", &error);
    ASSERT_TRUE(timeShot) << error;
    auto weatherShot = client.Shot("weather-window.png", &error);
    ASSERT_TRUE(weatherShot) << error;
}

}  // namespace
}  // namespace velmara_test
