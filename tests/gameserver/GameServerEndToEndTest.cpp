// SPDX-License-Identifier: MIT
// `velmara3d --server` as an administrator runs it: in a fresh working
// directory, against a web API on loopback, with clients of this process
// connecting over ENet. Deadlines only keep a broken test from hanging.
#include <arpa/inet.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/net/EnetTransport.h"
#include "engine/replication/NetworkIdentity.h"
#include "scenes/MainScene.h"
#include "scenes/SkyTimeWeatherManager.h"
#include "src/multiplayer/GameServerManager.h"
#include "src/multiplayer/VelmaraNetworkAuthenticator.h"
#include "src/multiplayer/VelmaraNetworkManager.h"
#include "tests/gameserver/GameServerProcess.h"
#include "tests/gameserver/RecordingWebApi.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace Velmara3D::Multiplayer {
namespace {

using AccountManagement::UserAccount;
using GameServerManagement::GameServerManager;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Starts the real server program for each test, connects clients that live in the test's own
// runtime, and judges the outcome from handshake codes, web API requests, the log and the exit
// code. The fixture writes the settings, launches the process and waits for its started line
// before a client connects. Connect gives each client a record that its event callbacks fill, and
// those callbacks run while Pump steps the runtime. Waiting on a client therefore goes through
// Pump or explicit steps, whereas waiting on the process polls its log or exit status.
constexpr const char* kReportFailed =
    "[GameServerManager.ReportServerStatusCoroutine] 上报服务器状态失败";
constexpr const char* kServerStarted = "[MultiplayerManager.ConnectCoroutine] Server started.";

// Builds the settings JSON by joining text, so `extra` has to bring its own leading comma:
// R"(,"clientVersionRequirement":["9.9.9"])" lands between the password and the closing brace. The
// password is a marker that a later test searches for in the log.
std::string Settings(int id, uint16_t port, const std::string& extra = "") {
    return R"({"gameServerId":)" + std::to_string(id) +
           R"(,"enableGameServerTimeSimulation":true,"dayTimeLength":25,"nightTimeLength":15,"gameServerPort":)" +
           std::to_string(port) + R"(,"adminPassword":"pw-never-logged")" + extra + "}";
}

// One client of the server: a network manager with the handshake, in the test's runtime.
struct TestClient {
    VelmaraNetworkManager* net = nullptr;
    // Kept as a list, not a single value, so that comparing with {100} also proves that no second
    // answer came.
    std::vector<int> answers;  // handshake codes, in order
    bool disconnected = false;
    engine::SubscriptionBag subs;
};

// Starts a client but does not wait for it: on return the connection is merely under way, and the
// caller pumps the runtime until `answers` is filled. Without an account the client joins as a
// visitor; an empty `version` leaves the authenticator's own version source in place.
std::unique_ptr<TestClient> Connect(engine::Runtime& rt, uint16_t port,
                                    std::optional<UserAccount> account, std::string version = "") {
    auto client = std::make_unique<TestClient>();
    engine::Object* obj = rt.CreateObject("client");
    client->net = obj->AddComponent<VelmaraNetworkManager>();
    client->net->playerTemplate = Scenes::kPlayerTemplate;
    client->net->RegisterSpawnable(Scenes::kPlayerTemplate);
    auto* auth = obj->AddComponent<VelmaraNetworkAuthenticator>();
    auth->localAccount = [account] { return account; };
    if (!version.empty()) auth->clientVersion = [version] { return version; };
    // The callbacks hold this raw pointer. It stays valid when the unique_ptr is returned or moved
    // into a vector, because the TestClient itself never moves, and the subscriptions are members
    // of the same object.
    TestClient* c = client.get();
    // Success and failure codes go into the same list, so a test can wait for an answer first and
    // check which one it was afterwards.
    c->subs += c->net->OnConnectionAuthenticationSucceeded.Subscribe(
        [c](int code) { c->answers.push_back(code); });
    c->subs += c->net->OnConnectionAuthenticationFailed.Subscribe(
        [c](int code) { c->answers.push_back(code); });
    c->subs += c->net->OnDisconnectedFromServer.Subscribe([c] { c->disconnected = true; });
    c->net->networkAddress = "127.0.0.1";
    c->net->networkPort = port;
    EXPECT_TRUE(c->net->StartClient().ok());
    return client;
}

// Runs the runtime on the real clock until `done` or the deadline.
template <class Pred>
bool Pump(engine::Runtime& rt, Pred done, std::chrono::seconds deadline = 20s) {
    const auto end = Clock::now() + deadline;
    auto last = Clock::now();
    while (Clock::now() < end) {
        auto now = Clock::now();
        // The step gets the time really elapsed, sleep included, so the client's timers keep pace
        // with the server, which runs in another process on the real clock.
        rt.Step(std::chrono::duration<double>(now - last).count());
        last = now;
        // Tested after the step, so a condition met by the messages just read is seen at once.
        if (done()) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

// A missing header reads as empty text, which fails the comparisons below instead of dereferencing
// the end iterator.
std::string Header(const httplib::Headers& headers, const std::string& name) {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

UserAccount Account(const std::string& name, const std::string& id) {
    return UserAccount{name, id, ""};
}

class GameServerEndToEnd : public ::testing::Test {
  protected:
    void StartServer(const std::string& settings, const std::string& webApi) {
        if (!settings.empty()) server_.WriteSettings(settings);
        // A failed ASSERT leaves just this helper; the failure is recorded for the test. Waiting
        // for the started line keeps clients from connecting before the server listens.
        ASSERT_TRUE(server_.Start(webApi));
        ASSERT_TRUE(server_.WaitForLog(kServerStarted)) << server_.Log();
    }
    void StartDevApi(bool hooks) {
        std::string error;
        api_ = velmara_test::WebApiDevProcess::Start(
            velmara_test::WebApiDevProcess::DefaultDataDir(), hooks, &error);
        ASSERT_TRUE(api_) << error;
    }
    // The lobby entry of server `id` as the dev web API lists it.
    nlohmann::json ListedServer(int id) {
        // A failed request and an id that is not listed both give a null JSON value, so a polling
        // caller checks is_object() before it looks at the status.
        httplib::Client http("127.0.0.1", api_->Port());
        auto res = http.Get("/game_server/?skip=0&limit=100");
        if (!res || res->status != 200) return nullptr;
        for (auto& s : nlohmann::json::parse(res->body))
            if (s["id"] == id) return s;
        return nullptr;
    }

    velmara_test::GameServerProcess server_;
    std::unique_ptr<velmara_test::WebApiDevProcess> api_;
    uint16_t port_ = velmara_test::FreeUdpPort();
};

TEST_F(GameServerEndToEnd, ReportsEveryReportRateWithTheHeadersAndTheBodyInOrder) {
    velmara_test::RecordingWebApi web;
    StartServer(Settings(42, port_), web.BaseUrl());
    // Three reports give two gaps to measure, about ten seconds of running at a five-second rate.
    ASSERT_TRUE(web.WaitForRequests(3, 30s)) << server_.Log();
    auto reports = web.Requests();
    for (size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& r = reports[i];
        EXPECT_EQ(r.path, "/game_server/report/42");
        EXPECT_EQ(Header(r.headers, "User-Agent"), "Velmara3D HTTP Client");
        EXPECT_NE(Header(r.headers, "Content-Type").find("application/json"), std::string::npos);
        EXPECT_FALSE(r.headers.count("Authorization"))
            << "the report is sent without the bearer token";
        // ordered_json keeps the keys as they stood in the text; plain nlohmann::json would sort
        // them, and the order check below would prove nothing.
        auto body = nlohmann::ordered_json::parse(r.body);
        std::vector<std::string> keys;
        for (auto& [k, v] : body.items()) keys.push_back(k);
        EXPECT_EQ(keys, (std::vector<std::string>{"state", "player_count", "game_time",
                                                  "day_length", "night_length", "detail"}));
        EXPECT_EQ(body["state"], "running");
        EXPECT_EQ(body["player_count"], 0);
        // The fraction has exactly seven digits and no zone suffix follows it, since regex_match
        // has to cover the whole text.
        EXPECT_TRUE(std::regex_match(body["game_time"].get<std::string>(),
                                     std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{7})")))
            << body["game_time"];
        EXPECT_EQ(body["day_length"], 25);
        EXPECT_EQ(body["night_length"], 15);
        EXPECT_EQ(body["detail"], "");
        if (i > 0) {
            // Times are taken at the receiving side, so the bound sits 100 ms under the five
            // seconds to absorb uneven delivery. The first report has no predecessor to compare
            // with.
            EXPECT_GE(r.at - reports[i - 1].at, 4900ms) << "reports are reportRate (5 s) apart";
        }
    }
    // Stopped before the log is searched, so the search also covers what the server writes while
    // shutting down.
    EXPECT_EQ(server_.Stop(), 0);
    EXPECT_EQ(server_.Log().find("pw-never-logged"), std::string::npos)
        << "the admin password reached the log";
}

TEST_F(GameServerEndToEnd, PlayerCountCountsConnectionsAndAStopTellsEveryClient) {
    StartDevApi(false);
    StartServer(Settings(1, port_), api_->BaseUrl());
    engine::Runtime rt;
    std::vector<std::unique_ptr<TestClient>> clients;
    // The two accounts need different ids: a second client with the same id would be refused with
    // 200. The visitor has no id and counts as a connection all the same.
    clients.push_back(Connect(rt, port_, Account("Alice", "1001")));
    clients.push_back(Connect(rt, port_, Account("Bob", "1002")));
    clients.push_back(Connect(rt, port_, std::nullopt));  // a visitor
    ASSERT_TRUE(Pump(rt, [&] {
        for (auto& c : clients)
            if (c->answers.empty()) return false;
        return true;
    }));
    for (auto& c : clients) EXPECT_EQ(c->answers, std::vector<int>{100});
    nlohmann::json listed;
    // The count reaches the web API with a later report, up to one report interval after the
    // handshakes, so the listing is polled. Pumping meanwhile keeps the three clients serviced and
    // connected.
    EXPECT_TRUE(Pump(
        rt,
        [&] {
            listed = ListedServer(1);
            return listed.is_object() && listed["status"]["player_count"] == 3;
        },
        20s))
        << listed.dump();
    EXPECT_EQ(listed["status"]["state"], "running");

    EXPECT_EQ(server_.Stop(), 0);
    // The server has exited: its goodbye already waits in every client's socket. A few frames
    // read it, far sooner than a connection could time out (kPeerTimeoutMinimumMs, seconds),
    // so only the goodbye passes here.
    int frames = 0;
    auto allTold = [&] {
        for (auto& c : clients)
            if (!c->disconnected) return false;
        return true;
    };
    // These steps do not sleep, so 20 simulated frames pass in far less real time than a third of
    // a second.
    for (; frames < 20 && !allTold(); ++frames) rt.Step(1.0 / 60);
    EXPECT_TRUE(allTold()) << "every client is told when the server stops (not left to time out)";
}

// A hang-up (the terminal or the service manager going away) ends the server
// the way SIGTERM does: cleanly, each client told at once.
TEST_F(GameServerEndToEnd, AHangUpStopsTheServerAndTellsEveryClient) {
    // No web API is started for this test; joining and stopping have to work without one.
    StartServer(Settings(1, port_), "http://127.0.0.1:1/");
    engine::Runtime rt;
    auto alice = Connect(rt, port_, Account("Alice", "1001"));
    auto visitor = Connect(rt, port_, std::nullopt);
    ASSERT_TRUE(Pump(rt, [&] { return !alice->answers.empty() && !visitor->answers.empty(); }));
    ASSERT_EQ(alice->answers, std::vector<int>{100});
    // Stop would send SIGTERM, so the hang-up is sent by hand and the exit awaited separately.
    ASSERT_TRUE(server_.Signal(SIGHUP));
    // WaitExit gives no value when a signal killed the process or the deadline passed, and neither
    // compares equal to 0. A server that simply died of the hang-up would fail here.
    EXPECT_EQ(server_.WaitExit(), 0) << server_.Log();
    EXPECT_NE(server_.Log().find("[velmara3d] stop requested by signal"), std::string::npos);
    EXPECT_TRUE(Pump(
        rt, [&] { return alice->disconnected && visitor->disconnected; }, 10s))
        << "every client is told when the server stops";
}

// Without "gameServerPort" the server asks for port 0, so the system picks
// one; the log says which, and clients reach the server there.
TEST_F(GameServerEndToEnd, WithoutAPortTheServerBindsOneTheSystemPicksAndSaysWhich) {
    // Written out instead of using Settings, which puts a port into the file every time.
    StartServer(R"({"gameServerId":3,"dayTimeLength":25,"nightTimeLength":15})",
                "http://127.0.0.1:1/");
    const std::string log = server_.Log();
    EXPECT_NE(log.find("[GameServerManager.Start] Game server configuration : Port - 0."),
              std::string::npos)
        << log;
    std::smatch bound;
    // The first group captures the digits of the port actually bound; the earlier line shows the 0
    // that was asked for.
    ASSERT_TRUE(std::regex_search(
        log, bound, std::regex(R"(\[GameServerManager\.Start\] Game server listening on port (\d+)\.)")))
        << log;
    const int port = std::stoi(bound[1]);
    // The range is checked before the cast to uint16_t, which would silently wrap a larger number.
    ASSERT_GT(port, 0);
    ASSERT_LE(port, 65535);
    engine::Runtime rt;
    auto client = Connect(rt, static_cast<uint16_t>(port), Account("Alice", "1001"));
    ASSERT_TRUE(Pump(rt, [&] { return !client->answers.empty(); })) << server_.Log();
    EXPECT_EQ(client->answers, std::vector<int>{100});
}

TEST_F(GameServerEndToEnd, AClientVersionNotListedIsRefusedWith128) {
    StartDevApi(false);
    StartServer(Settings(1, port_, R"(,"clientVersionRequirement":["9.9.9"])"), api_->BaseUrl());
    engine::Runtime rt;
    // Both clients face the same one-entry list: "1.0.0" is not in it and gets 128, "9.9.9" is and
    // gets 100. The second client shows that the list does not refuse everyone.
    auto old = Connect(rt, port_, Account("Alice", "1001"), "1.0.0");
    auto listed = Connect(rt, port_, Account("Bob", "1002"), "9.9.9");
    ASSERT_TRUE(Pump(rt, [&] { return !old->answers.empty() && !listed->answers.empty(); }));
    EXPECT_EQ(old->answers, std::vector<int>{128});
    EXPECT_EQ(listed->answers, std::vector<int>{100});
    // The refusal code arrives before the connection ends, so the disconnect is awaited on its
    // own.
    EXPECT_TRUE(Pump(
        rt, [&] { return old->disconnected; }, 10s));
    EXPECT_TRUE(listed->net->isClientConnected());
}

TEST_F(GameServerEndToEnd, TheSameAccountTwiceIsRefusedWith200AndTheFirstStays) {
    StartDevApi(false);
    StartServer(Settings(1, port_), api_->BaseUrl());
    engine::Runtime rt;
    auto first = Connect(rt, port_, Account("Alice", "1001"));
    // The first handshake has to finish before the second client starts; otherwise either of them
    // could be the one refused.
    ASSERT_TRUE(Pump(rt, [&] { return !first->answers.empty(); }));
    auto second = Connect(rt, port_, Account("Alice", "1001"));
    ASSERT_TRUE(Pump(rt, [&] { return !second->answers.empty(); }));
    EXPECT_EQ(first->answers, std::vector<int>{100});
    EXPECT_EQ(second->answers, std::vector<int>{200});
    EXPECT_TRUE(Pump(
        rt, [&] { return second->disconnected; }, 10s));
    // The refusal must fall on the newcomer alone, so the first client is checked after the second
    // has been cut off.
    EXPECT_TRUE(first->net->isClientConnected());
    EXPECT_FALSE(first->disconnected);
}

TEST_F(GameServerEndToEnd, ClientsReceiveThePlayerList) {
    StartDevApi(false);
    StartServer(Settings(1, port_), api_->BaseUrl());
    engine::Runtime rt;
    // The client's copy of the scene's game server object.
    engine::Object* sceneCopy = rt.CreateObject("GameServerManager");
    // Made before connecting, with the scene id the server's object carries, so the server's state
    // finds this copy to fill.
    sceneCopy->AddComponent<engine::net::NetworkIdentity>()->sceneId = Scenes::kGameServerSceneId;
    auto* manager = sceneCopy->AddComponent<GameServerManager>();
    int changes = 0;
    // The callback refers to `changes`, which is declared first and so outlives the subscription.
    auto sub = manager->PlayerListChanged.Subscribe([&changes] { ++changes; });
    auto client = Connect(rt, port_, Account("Alice", "1001"));
    // The list arrives by replication, separately from the handshake answer, hence the wait for
    // the count and not for `answers`.
    ASSERT_TRUE(Pump(rt, [&] { return manager->PlayerCount() == 1; })) << server_.Log();
    EXPECT_GE(changes, 1);
    ASSERT_TRUE(manager->playerList[0]);
    EXPECT_EQ(manager->playerList[0]->userId, "1001");
    EXPECT_EQ(manager->playerList[0]->userName, "Alice");
}

// The server's clock driver sets the pace from the settings; a client that
// joins later runs its sky at that pace from the state the server sends.
TEST_F(GameServerEndToEnd, AClientsSkyRunsAtTheServersPace) {
    StartServer(Settings(1, port_), "http://127.0.0.1:1/");
    engine::Runtime rt;
    Scenes::SkyTimeWeatherManager* sky = Scenes::BuildSkyTimeWeather(rt);
    const engine::env::SkyClock& clock = sky->sky().Clock();
    // The clock starts at its default cycle length, so the values awaited below can come only from
    // the server's state.
    ASSERT_EQ(clock.DayCycleMinutes(), engine::env::SkyClock::kDefaultDayCycleMinutes);
    auto client = Connect(rt, port_, Account("Alice", "1001"));
    ASSERT_TRUE(Pump(rt, [&] {
        // Settings puts 25 and 15 in the file; they show up here as the day and night factors,
        // with the cycle itself at 1 minute.
        return clock.DayCycleMinutes() == 1 && clock.DayLengthFactor() == 25 &&
               clock.NightLengthFactor() == 15;
    })) << server_.Log();
    EXPECT_TRUE(clock.IsSimulating());
    EXPECT_TRUE(sky->isClient());
}

TEST_F(GameServerEndToEnd, A204AnswerCountsAsSuccessAnd201AsFailure) {
    StartDevApi(true);
    // Two servers run side by side, each with its own folder and port: `server_` reports to an API
    // that answers 204, `created` to a path of the dev API that answers 201.
    velmara_test::RecordingWebApi noContent(204);
    StartServer(Settings(1, port_), noContent.BaseUrl());
    velmara_test::GameServerProcess created;
    created.WriteSettings(Settings(1, velmara_test::FreeUdpPort()));
    ASSERT_TRUE(created.Start(api_->BaseUrl() + "test/status/201/"));

    // Two reports reached the web API and were answered 204: the server logs the outcome
    // of the first before it sends the second.
    ASSERT_TRUE(noContent.WaitForRequests(2, std::chrono::seconds(40))) << server_.Log();
    for (const auto& report : noContent.Requests()) {
        EXPECT_EQ(report.path, "/game_server/report/1");
        // With exceptions switched off, a malformed body parses to a discarded value, which is not
        // an object, so the check fails with the body printed instead of throwing.
        EXPECT_TRUE(nlohmann::json::parse(report.body, nullptr, false).is_object()) << report.body;
    }
    EXPECT_EQ(server_.Log().find(kReportFailed), std::string::npos) << server_.Log();
    EXPECT_EQ(server_.Log().find("Response Code"), std::string::npos) << server_.Log();

    // Waiting for the count 2 shows that the failure repeats: one 201 answer does not end the
    // reporting, and the next one is counted as well.
    ASSERT_TRUE(created.WaitForLog(std::string(kReportFailed) + "，重试次数：2")) << created.Log();
    EXPECT_NE(created.Log().find("[GameServerManager.ReportServerActivityInfo] "
                                 "上报服务器活动信息失败: Response Code : 201 "),
              std::string::npos);
}

TEST_F(GameServerEndToEnd, AnUnreadableSettingsFileEndsTheServerNamingTheFile) {
    server_.WriteSettings("{\"gameServerPort\": 7777,");
    // Start is called directly because the fixture's StartServer would wait for a started line
    // that must not appear here.
    ASSERT_TRUE(server_.Start("http://127.0.0.1:1/"));
    std::optional<int> code = server_.WaitExit();
    // A missing value means a signal or the deadline, so it is ruled out before the code is read.
    ASSERT_TRUE(code) << server_.Log();
    EXPECT_EQ(*code, GameServerManagement::kExitSettingsUnreadable);
    const std::string log = server_.Log();
    EXPECT_NE(log.find("[GameServerManager.Start] Failed to read game server configuration : "
                       "./Server/GameServerSettings.json: the text is not valid JSON"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find(kServerStarted), std::string::npos);
}

}  // namespace
}  // namespace Velmara3D::Multiplayer

namespace Velmara3D::Multiplayer {
namespace {

TEST(GameServerPortTest, APortInUseEndsTheServerInsteadOfIdling) {
    // Hold the port the way another program would.
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    // Zeroed, so the port is 0 and bind picks a free one; getsockname then reads back which, in
    // network byte order.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // Bound on every local address, so the server's own bind to this port collides whichever IPv4
    // address it uses.
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const uint16_t port = ntohs(addr.sin_port);

    velmara_test::GameServerProcess server;
    server.WriteSettings(Settings(1, port));
    ASSERT_TRUE(server.Start("http://127.0.0.1:1/"));
    std::optional<int> code = server.WaitExit();
    // Released only once the server has ended or the wait has run out; closing earlier would free
    // the port and let the server start.
    close(fd);
    ASSERT_TRUE(code) << server.Log();
    EXPECT_EQ(*code, GameServerManagement::kExitServerNotStarted) << server.Log();
    EXPECT_NE(server.Log().find(
                  "[GameServerManager.Start] The game server could not be started on port " +
                  std::to_string(port) + "."),
              std::string::npos)
        << server.Log();
}

}  // namespace
}  // namespace Velmara3D::Multiplayer
