// SPDX-License-Identifier: MIT
// The program's own files after a person's run of the headless client (the
// application log file and the settings file, both in the data folder), and
// the main menu as a person uses it: its key, the multiplayer page, the lobby
// list of the web API with a running dedicated server, the settings page and
// the about page.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <memory>
#include <sstream>

#include "tests/e2e/ClientSession.h"
#include "tests/e2e/DedicatedServer.h"
#include "tests/e2e/LocaleTable.h"
#include "tests/support/FreeUdpPort.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace velmara_test {
namespace {

class ProgramFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        webApi_ = WebApiDevProcess::Start(WebApiDevProcess::DefaultDataDir(), false, &error);
        ASSERT_TRUE(webApi_) << error;
        session_ = std::make_unique<ClientSession>(
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    std::unique_ptr<WebApiDevProcess> webApi_;
    std::unique_ptr<ClientSession> session_;
};

TEST_F(ProgramFiles, ASignedInRunLeavesALogFileWithoutSecretsAndTheSettingsFile) {
    const std::string password = "alice-demo-pass";
    ProgramResult run = session_->Run("sign-in.json", {{"user", "alice"}, {"password", password}},
                                      webApi_->BaseUrl());
    // Whether or not this machine can draw, the run signs in and quits.
    ASSERT_NE(run.output.find("Starting single player host"), std::string::npos) << run.output;

    std::filesystem::path log = session_->dataDir() / "Log.txt";
    ASSERT_TRUE(std::filesystem::exists(log)) << "no log file in " << session_->dataDir();
    std::string text = ReadText(log);
    EXPECT_EQ(text.rfind("[Velmara3D] - ", 0), 0u) << text.substr(0, 200);
    EXPECT_NE(text.find("-[Log]日志系统已启动\n"), std::string::npos) << "the writer's first line";
    EXPECT_NE(text.find("Starting single player host"), std::string::npos)
        << "messages of the main scene reach the file";
    EXPECT_EQ(text.find(password), std::string::npos) << "the password reached the log file";
    EXPECT_EQ(text.find("Bearer "), std::string::npos) << "an authorization header reached it";
    EXPECT_EQ(text.find("access_token"), std::string::npos) << "a token reached it";

    std::string settings = ReadText(session_->dataDir() / "Profiles" / "Settings.json");
    EXPECT_NE(settings.find("\"keyName\": \"interface-language\""), std::string::npos) << settings;
    EXPECT_NE(settings.find("\"keyName\": \"graphics-fps\""), std::string::npos) << settings;
}

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kServerName = "Local room";  // server 1 of the web API's shipped list

// A copy of the web API's shipped data whose server 1 lies at 127.0.0.1:port.
fs::path WebApiDataWithServerAt(const fs::path& dir, uint16_t port) {
    fs::copy(WebApiDevProcess::DefaultDataDir(), dir, fs::copy_options::recursive);
    auto servers = nlohmann::json::parse(ReadText(dir / "game_servers.json"));
    for (auto& s : servers)
        if (s["id"] == 1) s["address"] = "127.0.0.1:" + std::to_string(port);
    std::ofstream(dir / "game_servers.json", std::ios::trunc) << servers.dump(2);
    return dir;
}

// Ink in a rectangle of a screenshot, described for a failure message.
void ExpectInk(const Screenshot& shot, const char* what, const PixelRect& rect, int minRows) {
    RegionInk ink = shot.Ink(rect);
    EXPECT_GE(ink.inkRows, minRows) << what << " at " << rect.Describe() << ": " << ink.Describe();
}

// A person opens the menu with its key, changes the hair in the avatar editor
// opened from the menu, opens the menu again from the function bar's button,
// hosts a room from the multiplayer page and goes back to single player, finds
// a running dedicated server in the lobby and joins it, switches the language
// and picks a frame rate from its dropdown in the settings page, opens the
// stickers window from the menu's sticker button, and finds the language kept
// when the program starts again.
TEST(MenuEndToEnd, TheMenuSwitchesNetworkModesJoinsFromTheLobbyAndKeepsTheLanguage) {
    const uint16_t serverPort = FreeUdpPort();
    const uint16_t hostPort = FreeUdpPort();
    ASSERT_NE(serverPort, 0);
    ASSERT_NE(hostPort, 0);
    ASSERT_NE(serverPort, hostPort);
    ClientSession serverFolder("menu-server");
    std::string error;
    auto webApi = WebApiDevProcess::Start(WebApiDataWithServerAt(serverFolder.dir() / "webapi", serverPort).string(),
                                          false, &error);
    ASSERT_TRUE(webApi) << error;
    RunningProgram server = StartDedicatedServer(serverFolder.dir(), webApi->BaseUrl(),
                                                 {.port = serverPort, .timeSimulation = true, .adminPassword = ""}, &error);
    ASSERT_GE(server.pid, 0) << error;

    auto table = LocaleTable::Load(LocaleTable::ShippedFile(), &error);
    ASSERT_TRUE(table) << error;
    auto zh = [&](const char* id) { return table->Text(id, "zh-CN").value_or(id); };
    std::string joined = zh("menu-state-client");
    joined.replace(joined.find("{0}"), 3, kServerName);
    std::string stickers = table->Text("menu-sticker-count", "en-US").value_or("menu-sticker-count");
    stickers.replace(stickers.find("{0}"), 3, "0");
    ClientSession person("menu-person");
    const std::map<std::string, std::string> values = {{"user", "alice"},
                                                       {"password", "alice-demo-pass"},
                                                       {"hostport", std::to_string(hostPort)},
                                                       {"servername", kServerName},
                                                       {"single", zh("menu-state-single")},
                                                       {"hosting", zh("menu-state-host")},
                                                       {"joined", joined},
                                                       {"stickers", stickers}};
    ProgramResult run = person.Run("menu.json", values, webApi->BaseUrl());
    EXPECT_EQ(run.exitCode, 0) << run.Describe() << ": " << ScriptFailure(run) << "\n" << run.output;

    // The editor opened from the menu saved the second hair of the first body model.
    const std::string avatar = ReadText(person.dataDir() / "Profiles" / "Avatar.json");
    EXPECT_NE(avatar.find(R"("avatarIndex":0,"customStates":[{"head":0,"hair":1,"top":0,"bot":0,"shoes":0,)"
                          R"("headAccessory":0})"),
              std::string::npos)
        << avatar;
    std::string settings = ReadText(person.dataDir() / "Profiles" / "Settings.json");
    EXPECT_NE(settings.find(R"("value": "en-US")"), std::string::npos) << settings;
    std::string frameRate;
    for (const auto& pair : nlohmann::json::parse(settings, nullptr, false).value("settingValues", nlohmann::json::array()))
        if (pair.value("keyName", "") == "graphics-fps") frameRate = pair.value("value", "");
    EXPECT_EQ(frameRate, "3") << "the frame rate chosen in its dropdown: " << settings;
    ProgramResult again = person.Run("menu-reopen.json", values, webApi->BaseUrl());
    EXPECT_EQ(again.exitCode, 0) << "the language was not kept: " << again.Describe() << ": " << ScriptFailure(again)
                                 << "\n" << again.output;
    const std::string log = ReadText(person.dataDir() / "Log.txt");
    EXPECT_EQ(log.rfind("[Velmara3D] - ", 0), 0u) << log.substr(0, 200);
    EXPECT_NE(log.find("-[Log]日志系统已启动\n"), std::string::npos) << "the start line: " << log.substr(0, 300);
    server.Stop();
    WaitForProgram(server);

    if (!NoDrawingReason(run.output).empty()) GTEST_SKIP() << "no offscreen drawing on this machine";
    std::string shotError;
    auto bar = person.Shot("bar.png", &shotError);
    ASSERT_TRUE(bar) << shotError;
    ExpectInk(*bar, "the menu button's bars at the left end of the function bar", PixelRect{196, 666, 232, 702}, 6);
    auto menu = person.Shot("menu.png", &shotError);
    ASSERT_TRUE(menu) << shotError;
    ExpectInk(*menu, "the tab names", PixelRect{30, 380, 240, 600}, 40);
    ExpectInk(*menu, "the mode names", PixelRect{300, 420, 700, 640}, 20);
    auto lobby = person.Shot("lobby.png", &shotError);
    ASSERT_TRUE(lobby) << shotError;
    ExpectInk(*lobby, "the server cells", PixelRect{300, 200, 1000, 520}, 20);
    auto settingsShot = person.Shot("settings.png", &shotError);
    ASSERT_TRUE(settingsShot) << shotError;
    ExpectInk(*settingsShot, "the settings rows", PixelRect{300, 200, 600, 620}, 100);
    auto home = person.Shot("home-in-room.png", &shotError);
    ASSERT_TRUE(home) << shotError;
    ExpectInk(*home, "the sticker and avatar buttons", PixelRect{310, 82, 806, 122}, 8);
    ExpectInk(*home, "the avatar view", PixelRect{950, 340, 1230, 600}, 60);
    // The body shows through the home page; the screens under the menu do not.
    RegionInk barInk = home->Ink(PixelRect{480, 662, 800, 690});
    EXPECT_LT(barInk.inkRows, 3) << "the function bar shows through the menu: " << barInk.Describe();
    auto about = person.Shot("about.png", &shotError);
    ASSERT_TRUE(about) << shotError;
    ExpectInk(*about, "the about text", PixelRect{300, 300, 1000, 620}, 40);
}

}  // namespace
}  // namespace velmara_test
