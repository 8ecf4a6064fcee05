// SPDX-License-Identifier: MIT
// The main scene in the dedicated server role, run in process over the
// in-memory transport: which settings it takes, what it refuses, and the
// status report's body.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/InMemoryNetwork.h"
#include "engine/net/InMemoryTransport.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"
#include "scenes/SkyTimeWeatherManager.h"
#include "src/multiplayer/GameServerAccountManager.h"
#include "src/multiplayer/GameServerManager.h"
#include "src/multiplayer/VelmaraNetworkManager.h"
#include "src/ui/TopPromptBox.h"
#include "src/ui/UIInterfaceManager.h"

namespace Velmara3D::Multiplayer::GameServerManagement {
namespace {

namespace fs = std::filesystem;

// Loads the main scene in this process, as a dedicated server in most tests and as a client with
// its own host in the last, and checks the settings, the shared objects, the status report and the
// player prompts. The fixture gives each test its own settings path; a test writes that file, or
// leaves it out, before calling Load. Load swaps in the in-memory transport, the path and the
// failure callback after the scene exists but before its first step, so start-up sees them.
// Results are then read from the scene's singletons, the captured log and the recorded exit code.
class ServerSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name make the folder unique, so tests running in parallel
        // do not share a settings file.
        dir_ = fs::temp_directory_path() /
               ("velmara-gss-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        // Just the path is set; neither the folder nor the file exists until a test writes it.
        settingsPath_ = dir_ / "Server" / "GameServerSettings.json";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Loads the main scene as a dedicated server, pointed at this test's
    // settings file and the in-memory network, and runs its first seconds.
    GameServerManager& Load(engine::Runtime& rt) {
        Scenes::StartOptions options;
        options.server = true;
        options.webApi = "http://127.0.0.1:1/";  // never reached: no report succeeds here
        Scenes::RegisterScenes(rt, options);
        EXPECT_TRUE(rt.LoadSceneNow(Scenes::kMainScene));
        auto* net = VelmaraNetworkManager::singleton;
        auto network = engine::net::InMemoryNetwork::Create();
        net->transportFactory = [network] {
            return std::make_unique<engine::net::InMemoryTransport>(network);
        };
        GameServerManager* manager = GameServerManager::Instance;
        manager->settingsPath = settingsPath_;
        // Records the code and ends this runtime, so a refused start can be examined here without
        // ending the test process.
        manager->onStartFailed = [this, &rt](int code) {
            exitCode_ = code;
            rt.Quit(code);
        };
        // Two seconds at 60 steps each make 120 frames, in which the manager reads its settings
        // and starts the server or gives up.
        rt.StepSeconds(2, 1.0 / 60);
        return *manager;
    }

    fs::path dir_;
    fs::path settingsPath_;
    int exitCode_ = 0;
};

TEST_F(ServerSceneTest, WithoutASettingsFileTheSceneValuesRunAndNoFileIsWritten) {
    engine::ScopedLogCapture log;
    engine::Runtime rt;
    GameServerManager& manager = Load(rt);
    EXPECT_TRUE(manager.isServerRunning);
    EXPECT_EQ(exitCode_, 0);
    // With no file, the values stored in the scene stay in force, the port among them.
    EXPECT_EQ(manager.gameServerSettings.gameServerPort, 7777);
    EXPECT_TRUE(manager.gameServerSettings.adminPassword.empty())
        << "admin commands must be off by default";
    EXPECT_TRUE(log.Contains("[GameServerManager.Start] Game server configuration : Port - 7777."));
    EXPECT_TRUE(log.Contains("[GameServerManager.Start] Game server listening on port 7777."));
    // Starting must not leave a default file behind: the next start would then find a file and
    // count as configured.
    EXPECT_FALSE(fs::exists(settingsPath_));
    EXPECT_TRUE(VelmaraNetworkManager::singleton->isServerActive());
    // The scene's values name no server of the web API: no report under their id.
    EXPECT_TRUE(log.Contains("[GameServerManager.Start] No settings file: the room's status is "
                             "not reported."));
    EXPECT_FALSE(log.Contains("[GameServerManager.ReportServerActivityInfo]"));
    EXPECT_FALSE(log.Contains("ReportServerStatusCoroutine"));
}

// The networked objects every peer of the room shares, and the weather the
// scene offers.
TEST_F(ServerSceneTest, TheSceneSharesItsSkyAndAccountRecordAndListsItsWeather) {
    engine::Runtime rt;
    Load(rt);
    auto* sky = Scenes::SkyTimeWeatherManager::Instance;
    ASSERT_TRUE(sky);
    EXPECT_TRUE(sky->isServer()) << "spawned as a scene object when the server started";
    std::vector<std::string> names;
    for (const auto& type : sky->sky().Weather().Types()) names.push_back(type.name);
    // The order is compared too, because the weather is chosen by index; index 0 is the current
    // target.
    EXPECT_EQ(names, Scenes::MainSceneWeatherTypes());
    EXPECT_GE(names.size(), 2u);
    EXPECT_EQ(sky->sky().Weather().TargetIndex(), 0);
    auto* accounts = AccountManagement::GameServerAccountManager::Instance;
    ASSERT_TRUE(accounts);
    EXPECT_TRUE(accounts->isServer());
    EXPECT_EQ(accounts->networkManager.get(), VelmaraNetworkManager::singleton);
}

TEST_F(ServerSceneTest, TheFileReplacesTheSceneValuesAndFeedsTheHandshakeAndClock) {
    // Each value differs from what the scene holds, such as 4567 against port 7777, so a setting
    // that was not taken over shows up.
    engine::WriteFileAtomic(settingsPath_,
                            R"({"gameServerId":9,"enableGameServerTimeSimulation":false,)"
                            R"("dayTimeLength":40,"nightTimeLength":20,"gameServerPort":4567,)"
                            R"("clientVersionRequirement":["2.0.0"]})");
    engine::Runtime rt;
    GameServerManager& manager = Load(rt);
    ASSERT_TRUE(manager.isServerRunning);
    EXPECT_EQ(manager.gameServerSettings.gameServerId, 9);
    EXPECT_EQ(VelmaraNetworkManager::singleton->networkPort, 4567);
    auto& clock = Scenes::SkyTimeWeatherManager::Instance->sky().Clock();
    // The file switches the time simulation off, yet the day and night lengths still have to reach
    // the time manager.
    EXPECT_FALSE(clock.IsSimulating());
    EXPECT_EQ(clock.DayCycleMinutes(), 1);
    EXPECT_EQ(manager.timeManager->dayTimeLength, 40);
    EXPECT_EQ(manager.timeManager->nightTimeLength, 20);
}

TEST_F(ServerSceneTest, AnUnreadableFileStopsTheServerNamingTheFileAndTheFault) {
    // Valid JSON with a value of the wrong type, unlike a file that cannot be parsed; both end
    // with the same exit code, and the message names the key.
    engine::WriteFileAtomic(settingsPath_, R"({"gameServerPort":"seven"})");
    engine::ScopedLogCapture log;
    engine::Runtime rt;
    GameServerManager& manager = Load(rt);
    EXPECT_FALSE(manager.isServerRunning);
    EXPECT_FALSE(VelmaraNetworkManager::singleton->isServerActive());
    EXPECT_EQ(exitCode_, kExitSettingsUnreadable);
    EXPECT_TRUE(log.Contains(
        "[GameServerManager.Start] Failed to read game server configuration : " +
        settingsPath_.string() + ": the value of \"gameServerPort\" is not an integer"));
    EXPECT_FALSE(log.Contains("ReportServerStatusCoroutine"));
}

TEST_F(ServerSceneTest, ReportBodyHasItsKeysInOrderAndTheSkyTimeInIsoForm) {
    engine::Runtime rt;
    GameServerManager& manager = Load(rt);
    auto& clock = Scenes::SkyTimeWeatherManager::Instance->sky().Clock();
    // The date and time are fixed and the clock halted with no step in between, so the report
    // gives 14:05:09 on the dot and a fraction of seven zeros.
    ASSERT_TRUE(clock.SetDate(2025, 3, 1));
    ASSERT_TRUE(clock.SetClock(14, 5, 9));
    clock.SetSimulating(false);
    auto body = nlohmann::ordered_json::parse(manager.ReportBody());
    std::vector<std::string> keys;
    for (auto& [k, v] : body.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"state", "player_count", "game_time", "day_length",
                                              "night_length", "detail"}));
    EXPECT_EQ(body["state"], "running");
    EXPECT_EQ(body["player_count"], 0);
    EXPECT_EQ(body["game_time"], "2025-03-01T14:05:09.0000000");
    // No settings file was written, so 30 and 10 are the scene's own day and night lengths.
    EXPECT_EQ(body["day_length"], 30);
    EXPECT_EQ(body["night_length"], 10);
    EXPECT_EQ(body["detail"], "");
}

TEST(GameServerReportTest, NotRunningReportsFalseWithItsWarning) {
    engine::ScopedLogCapture log;
    engine::Runtime rt;
    // A bare manager with no scene and no step taken, so its server was never started.
    auto* manager = rt.CreateObject("gs")->AddComponent<GameServerManager>();
    auto report = manager->ReportServerActivityInfo();
    // Two separate results: the operation itself completed, and its value false says that nothing
    // was reported.
    ASSERT_TRUE(report.succeeded());
    EXPECT_FALSE(report.result());
    EXPECT_TRUE(log.Contains(
        "[GameServerManager.ReportServerActivityInfo] 游戏服务器未运行，无法上报活动信息"));
}

TEST(GameServerReportTest, LocalTimeHasSevenFractionDigitsAndTheZoneOffset) {
    EXPECT_TRUE(std::regex_match(
        LocalTimeNowIso(),
        std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{7}[+-]\d{2}:\d{2})")))
        << LocalTimeNowIso();
}

}  // namespace
}  // namespace Velmara3D::Multiplayer::GameServerManagement

namespace Velmara3D::Multiplayer::GameServerManagement {
namespace {

// The main scene as a client, whose own single-player host sends the player
// calls to its local client: the top prompts name other players only.
TEST(GameServerPlayerCallsTest, AHostPromptsJoinsAndLeavesOfOthersOnly) {
    // Default options leave the server role off, so this scene comes up as a host: server and
    // client in one runtime.
    engine::Runtime rt;
    Scenes::RegisterScenes(rt, Scenes::StartOptions{});
    ASSERT_TRUE(rt.LoadSceneNow(Scenes::kMainScene));
    auto* net = VelmaraNetworkManager::singleton;
    auto network = engine::net::InMemoryNetwork::Create();
    net->transportFactory = [network] {
        return std::make_unique<engine::net::InMemoryTransport>(network);
    };
    GameServerManager* manager = GameServerManager::Instance;
    // Names "1001" as the local user, the id by which the calls about Alice below are recognised
    // as the player's own.
    manager->signedInUserId = [] { return std::optional<std::string>("1001"); };
    rt.StepSeconds(3, 1.0 / 60);
    ASSERT_TRUE(net->isHost());
    ASSERT_TRUE(net->isClientConnected());
    auto* hub = UI::UIInterfaceManager::Instance;
    ASSERT_TRUE(hub);
    // Start-up may already have shown prompts, so the ones from this test are counted from here.
    const size_t before = hub->_topPromptBoxes.size();

    const AccountManagement::UserAccount self{"Alice", "1001", ""}, bob{"Bob", "1002", ""};
    // Of the four calls, Alice is the local user and the second is a visitor without an account,
    // so neither gives a prompt. Bob's join and leave give the two expected.
    net->OnAddPlayer(self);
    net->OnAddPlayer(std::nullopt);
    net->OnAddPlayer(bob);
    net->OnRemovePlayer(bob);
    // The calls pass through the host's local client, so a few frames go by before the boxes are
    // read.
    rt.StepFrames(3, 1.0 / 60);

    std::vector<std::pair<std::string, std::string>> shown;
    for (size_t i = before; i < hub->_topPromptBoxes.size(); ++i) {
        auto* box = hub->_topPromptBoxes[i].get();
        ASSERT_TRUE(box && box->textLabel);
        const auto& text = box->textLabel->text;
        // A missing id or parameter becomes empty text, so it shows as a mismatch in the
        // comparison below.
        shown.emplace_back(text.id.value_or(""), text.parameters ? text.parameters->at(0) : "");
    }
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{
                         {"multiplayer-join-room", "Bob"}, {"multiplayer-leave-room", "Bob"}}));
}

}  // namespace
}  // namespace Velmara3D::Multiplayer::GameServerManagement
