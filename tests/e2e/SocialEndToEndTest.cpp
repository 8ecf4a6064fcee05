// SPDX-License-Identifier: MIT
// The room's social layer as people use it: a dedicated server and two
// headless clients on loopback with the local web API. Alice and Bob join the
// server, see each other in the player list, Alice writes a line in the chat
// window that reaches Bob under her name, then sets the room's time with an
// admin command from the chat after a wrong try; Bob sees a name sign over
// Alice's person.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "tests/support/FreeUdpPort.h"
#include "tests/e2e/ClientSession.h"
#include "tests/e2e/DedicatedServer.h"
#include "tests/e2e/RunProgram.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace velmara_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kAdminPassword = "e2e-admin-secret";
constexpr const char* kWrongPassword = "wrong-guess-e2e-7f3a";


// Files below `dir` whose bytes contain `text`.
std::vector<std::string> FilesContaining(const fs::path& dir, const std::string& text) {
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file() && ReadText(it->path()).find(text) != std::string::npos)
            found.push_back(it->path().string());
    return found;
}

TEST(SocialEndToEnd, ChatReachesTheOtherPlayerAndAnAdminCommandSetsTheRoomsTime) {
    std::string error;
    auto webApi = WebApiDevProcess::Start(WebApiDevProcess::DefaultDataDir(), false, &error);
    ASSERT_TRUE(webApi) << error;
    const uint16_t port = FreeUdpPort();
    ASSERT_NE(port, 0);

    // The dedicated server, in a working folder of its own.
    ClientSession serverFolder("social-server");
    RunningProgram server = StartDedicatedServer(serverFolder.dir(), webApi->BaseUrl(),
                                                 {.port = port, .adminPassword = kAdminPassword}, &error);
    ASSERT_GE(server.pid, 0) << error;

    ClientSession alice("social-alice"), bob("social-bob");
    const std::map<std::string, std::string> common = {{"port", std::to_string(port)}};
    auto values = [&](const char* user, const char* password) {
        auto v = common;
        v["user"] = user;
        v["password"] = password;
        v["admin"] = kAdminPassword;
        v["wrong"] = kWrongPassword;
        return v;
    };
    RunningProgram aliceRun =
        alice.Start("social-alice.json", values("alice", "alice-demo-pass"), webApi->BaseUrl(), &error);
    ASSERT_GE(aliceRun.pid, 0) << error;
    // Bob comes second, so the player list reads alice, bob.
    EXPECT_TRUE(aliceRun.WaitForOutput("[script] social-alice.json: the network mode is MultiplayerClient", 90s))
        << ReadText(aliceRun.log);
    ProgramResult bobRun = bob.Run("social-bob.json", values("bob", "bob-demo-pass"), webApi->BaseUrl());
    ProgramResult aliceResult = WaitForProgram(aliceRun);

    EXPECT_EQ(bobRun.exitCode, 0) << bobRun.Describe() << ": " << ScriptFailure(bobRun) << "\n" << bobRun.output;
    EXPECT_EQ(aliceResult.exitCode, 0) << aliceResult.Describe() << ": " << ScriptFailure(aliceResult) << "\n"
                                       << aliceResult.output;

    // The room's time as the server reports it to the web API.
    std::string gameTime;
    for (int i = 0; i < 40 && gameTime.find("T06:30") == std::string::npos; ++i) {
        std::this_thread::sleep_for(500ms);
        gameTime = ListedGameTime(webApi->Port(), 1);
    }
    EXPECT_NE(gameTime.find("T06:30"), std::string::npos) << "listed game_time: " << gameTime;

    server.Stop();
    ProgramResult serverResult = WaitForProgram(server);
    const std::string commands = ReadText(serverFolder.dir() / "Server" / "Commands.log");
    EXPECT_EQ(std::count(commands.begin(), commands.end(), '\n'), 1) << commands;
    EXPECT_NE(commands.find("][1001]: settime 6 30 0\n"), std::string::npos) << commands;
    EXPECT_EQ(FilesContaining(serverFolder.dir(), kWrongPassword), std::vector<std::string>{})
        << "the tried password is in no file of the server";
    EXPECT_EQ(FilesContaining(serverFolder.dir(), kAdminPassword),
              std::vector<std::string>{(serverFolder.dir() / "Server" / "GameServerSettings.json").string()})
        << "the password is only in the settings";

    if (!NoDrawingReason(bobRun.output).empty()) GTEST_SKIP() << "no offscreen drawing on this machine";
    for (auto* who : {&alice, &bob}) {
        std::string shotError;
        auto shot = who->Shot(who == &alice ? "alice.png" : "bob.png", &shotError);
        EXPECT_TRUE(shot) << shotError;
    }
}

}  // namespace
}  // namespace velmara_test
