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
#include "tests/e2e/DedicatedServer.h"
#include "tests/e2e/LocaleTable.h"
#include "tests/e2e/RunProgram.h"
#include "tests/support/FreeUdpPort.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace velmara_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kAdminPassword = "e2e-sky-admin-secret";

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
    RunningProgram server = StartDedicatedServer(serverFolder.dir(), webApi->BaseUrl(),
                                                 {.port = port, .adminPassword = kAdminPassword}, &error);
    ASSERT_GE(server.pid, 0) << error;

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
