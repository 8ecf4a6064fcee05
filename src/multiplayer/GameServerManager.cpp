// SPDX-License-Identifier: MIT
#include "src/multiplayer/GameServerManager.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "src/multiplayer/ApplyGameServerSettings.h"
#include "src/multiplayer/GenerateAJson.h"
#include "src/multiplayer/MultiplayerManager.h"
#include "src/ui/UIInterfaceManager.h"
#include "src/web/ServerConnectionManager.h"

namespace Velmara3D::Multiplayer::GameServerManagement {

using engine::Log;

namespace {

// Starts a dedicated game server, reports its status at intervals, and relays player events to the
// clients wherever a server runs. Start subscribes the relays first; on a dedicated server it then
// reads the settings, opens the network server and leaves a routine watching for the start event.
// That event sets isServerRunning, which ends the watch and, if the settings came from a file,
// begins the report loop. Start failures meet in FailStart. The handlers at the end receive on
// clients what the relays sent.
constexpr const char* kStart = "[GameServerManager.Start] ";
constexpr const char* kReport = "[GameServerManager.ReportServerActivityInfo] ";
// Frames the start watch waits for the connect road to report the server running.
constexpr int kServerStartWatchFrames = 600;

}  // namespace

// Joins three pieces by hand, because strftime offers no fraction of a second and writes the zone
// without a colon.
std::string LocalTimeNowIso() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    // Counts 100 ns steps within the current second: 123,456,789 ns past the second gives 1234567.
    // The format below pads to seven digits, so 5 ms (50000 steps) reads .0050000.
    const auto ticks =
        duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100 % 10'000'000;
    std::tm local{};
    localtime_r(&secs, &local);
    char date[32], zone[8], out[64];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    std::strftime(zone, sizeof zone, "%z", &local);  // "+0800"
    // The zone is cut around the missing colon: "+0800" gives "+08" and "00".
    std::snprintf(out, sizeof out, "%s.%07lld%.3s:%.2s", date, static_cast<long long>(ticks), zone,
                  zone + 3);
    return out;
}

GameServerManager::GameServerManager() {
    // Registering in the constructor puts the handlers in place before Awake or Start runs.
    RegisterCall(kPlayerListChangeRpc, &GameServerManager::PlayerListChangeRpc);
    RegisterCall(kAddPlayerRpc, &GameServerManager::AddPlayerRpc);
    RegisterCall(kRemovePlayerRpc, &GameServerManager::RemovePlayerRpc);
}

void GameServerManager::Awake() { Instance = this; }

// The subscribed lambdas capture this, so they must be dropped before the object goes. Instance is
// cleared only while it still points here, which spares a manager that woke later and took it
// over.
void GameServerManager::OnDestroy() {
    playerEvents_.Clear();
    serverStarted_.Reset();
    if (Instance == this) Instance = nullptr;
}

// Resolved anew at each use, so event handlers that run later hold no pointer from Start. Callers
// must expect null.
VelmaraNetworkManager* GameServerManager::Network() const {
    if (auto* n = networkManager.get()) return n;
    return VelmaraNetworkManager::singleton;
}

void GameServerManager::Start() {
    VelmaraNetworkManager* net = Network();
    // Comes before the role check, because a client hosting its own room has to relay player
    // events too.
    if (net) SubscribePlayerEvents(*net);
    // isServer must be settled by this point; setting it after Start has run does not start a
    // server.
    if (engine::Application::isServerPlatform()) isServer = true;
    if (!isServer) return;
    if (!net) {
        Log::Warning(std::string(kStart) +
                     "There is no network manager; the game server cannot start.");
        FailStart(kExitServerNotStarted);
        return;
    }
    StartAsServer(*net);
}

void GameServerManager::SubscribePlayerEvents(VelmaraNetworkManager& net) {
    // These events fire only where a server runs, a client's own host included.
    playerEvents_ += net.OnPlayerListChanged.Subscribe([this] {
        if (auto* n = Network()) SendClientRpc(kPlayerListChangeRpc, n->playerAccounts);
    });
    // An empty account is passed on as it is; PromptOtherPlayer drops it on the receiving side.
    playerEvents_ += net.OnAddPlayer.Subscribe([this](const std::optional<UserAccount>& account) {
        SendClientRpc(kAddPlayerRpc, account);
    });
    playerEvents_ +=
        net.OnRemovePlayer.Subscribe([this](const std::optional<UserAccount>& account) {
            SendClientRpc(kRemovePlayerRpc, account);
        });
}

void GameServerManager::StartAsServer(VelmaraNetworkManager& net) {
    if (auto* clock = timeManager.get()) clock->enableGameServerTimeControl = true;
    // Subscribed before the network server is started, so that an event raised during the start
    // finds its handler.
    serverStarted_ = net.OnServerStart.Subscribe([this] {
        isServerRunning = true;
        object().SetActive(true);
        // The port asked for may be 0 (the system's pick): say which one clients use.
        if (auto* n = Network())
            Log::Info(std::string(kStart) + "Game server listening on port " +
                      std::to_string(n->boundPort()) + ".");
        // The flag is set ahead of the settings test, so a repeated start event neither opens a
        // second report loop nor logs the notice again.
        if (reportLoopStarted_) return;
        reportLoopStarted_ = true;
        if (!settingsFromFile_) {
            // The scene's values carry no id of this server at the web API;
            // reporting under them would overwrite another server's entry.
            Log::Info(std::string(kStart) + "No settings file: the room's status is not reported.");
            return;
        }
        StartRoutine(ReportServerStatusCoroutine());
    });
    Log::Info("--------------[Velmara3D Server]--------------");
    Log::Info(std::string(kStart) + "Starting as game server.");
    if (!ReadSettingsFile()) {
        FailStart(kExitSettingsUnreadable);
        return;
    }
    const uint16_t port = gameServerSettings.gameServerPort;
    Log::Info(std::string(kStart) + "Game server configuration : Port - " + std::to_string(port) +
              ".");
    StartNetworkServer(net, port);
}

// A missing file counts as success but leaves settingsFromFile_ false, which later keeps the
// report loop from starting.
bool GameServerManager::ReadSettingsFile() {
    GameServerSettingsParse read = ReadGameServerSettingsFile(settingsPath);
    if (read.fileMissing) {
        Log::Info(std::string(kStart) + "No " + settingsPath.string() +
                  "; using the scene's settings.");
        return true;
    }
    if (!read.settings) {
        Log::Warning(std::string(kStart) +
                     "Failed to read game server configuration : " + read.error);
        return false;
    }
    // The record is replaced, not merged: an optional key that the file leaves out becomes 0,
    // false or empty, not the scene's value.
    gameServerSettings = std::move(*read.settings);
    settingsFromFile_ = true;
    return true;
}

// Through the road, the outcome shows only in its state and in the start event, hence the watch. A
// direct start returns its result, so a failure ends here and no watch is begun.
void GameServerManager::StartNetworkServer(VelmaraNetworkManager& net, uint16_t port) {
    net.networkPort = port;
    if (auto* road = MultiplayerManager::Instance) {
        road->StartServer(port);
    } else {
        // No connect road in this scene: start the server directly, as the road would.
        net.maxConnections = kMultiplayerMaxConnections;
        engine::net::StartResult started = net.StartServer();
        if (!started.ok()) {
            Log::Error(std::string(kStart) + "The game server could not be started on port " +
                       std::to_string(port) + ": " + started.detail);
            FailStart(kExitServerNotStarted);
            return;
        }
    }
    StartRoutine(WatchServerStart(port));
}

engine::Routine GameServerManager::WatchServerStart(uint16_t port) {
    // The road reports a failed start with a box and a warning and then idles;
    // a dedicated server without its network server is of no use, so it ends.
    // The road's end counts only once it has been seen running, so a road
    // that has not begun yet is not taken for one that failed.
    int frames = 0;
    // Latches once the road has been in connection, so that a later drop of inConnection can be
    // told from a road still waiting to begin.
    bool roadSeen = false;
    co_await engine::Until([this, &frames, &roadSeen] {
        auto* road = MultiplayerManager::Instance;
        if (road && road->inConnection) roadSeen = true;
        // Without a road this is true at the first check, so after a direct start isServerRunning
        // must already be set by then.
        const bool roadEnded = !road || (roadSeen && !road->inConnection);
        // The first 600 checks may go on waiting; the 601st gives up.
        return isServerRunning || ++frames > kServerStartWatchFrames || roadEnded;
    });
    // The wait ends for success, timeout and a finished road alike, so the flag decides which it
    // was.
    if (isServerRunning) co_return;
    Log::Error(std::string(kStart) + "The game server could not be started on port " +
               std::to_string(port) + ".");
    FailStart(kExitServerNotStarted);
}

// Several paths can report a failed start; the latch lets only the first exit code through. It is
// set even when no handler is attached, so a handler assigned later is not called.
void GameServerManager::FailStart(int exitCode) {
    if (startFailed_) return;
    startFailed_ = true;
    if (onStartFailed) onStartFailed(exitCode);
}

// The namespace must be spelled out: inside the class, the plain name finds this member and hides
// the free function.
bool GameServerManager::ApplyGameServerSettings() {
    return GameServerManagement::ApplyGameServerSettings(gameServerSettings, settingsPath);
}

void GameServerManager::GenerateAJson() { GameServerManagement::GenerateAJson(gameServerSettings); }

std::string GameServerManager::ReportBody() const {
    engine::env::SkyTimeWeather* sky = environmentManager ? environmentManager() : nullptr;
    VelmaraNetworkManager* net = Network();
    const GameServerTimeManagement* clock = timeManager.get();
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["state"] = "running";
    // Counts the server's connections, because playerList is filled by the client call and is not
    // a server's own record.
    body["player_count"] = net ? net->serverConnections().size() : 0;
    body["game_time"] = sky ? sky->Clock().Now().ToIsoString() : LocalTimeNowIso();
    // The clock driver's lengths take precedence over the settings, which serve only when no
    // driver is attached.
    body["day_length"] = clock ? clock->dayTimeLength : gameServerSettings.dayTimeLength;
    body["night_length"] = clock ? clock->nightTimeLength : gameServerSettings.nightTimeLength;
    body["detail"] = "";
    return body.dump();
}

// The task ends in three ways: true when accepted, false when the server is not running or the API
// answers with another code, failed when there is no web connection or the request broke down.
ServerConnection::Task<bool> GameServerManager::ReportServerActivityInfo() {
    using ServerConnection::Task;
    if (!isServerRunning) {
        Log::Warning(std::string(kReport) + "游戏服务器未运行，无法上报活动信息");
        return Task<bool>::Completed(false);
    }
    auto* web = ServerConnection::ServerConnectionManager::Instance;
    if (!web) return Task<bool>::Failed("there is no web API connection in this scene");
    // For id 7 the path ends in "game_server/report/7". No separator is inserted, so
    // rootServerPath must bring its own trailing slash.
    const std::string url =
        web->rootServerPath + kReportPath + std::to_string(gameServerSettings.gameServerId);
    Task<ServerConnection::Response> response = web->SendPostRequestAsync(url, ReportBody(), false);
    // The response task is captured by value, because the poll runs after this function has
    // returned.
    return Task<bool>::Polled([response](Task<bool>::State& state) {
        // Returning without Complete or Fail leaves the task pending until a later poll.
        if (!response.done()) return;
        if (response.failed()) return state.Fail(response.error());
        const ServerConnection::Response& r = response.result();
        if (r.responseCode == 200 || r.responseCode == 204) return state.Complete(true);
        Log::Warning(std::string(kReport) + "上报服务器活动信息失败: Response Code : " +
                     std::to_string(r.responseCode) + " " + r.responseBody.value_or(""));
        state.Complete(false);
    });
}

// One report is finished before the pause begins, so reports do not overlap: with a rate of 5 and
// a request taking 2 seconds, they start about 7 seconds apart.
engine::Routine GameServerManager::ReportServerStatusCoroutine() {
    for (;;) {
        ServerConnection::Task<bool> report = ReportServerActivityInfo();
        co_await engine::Until([&report] { return report.done(); });
        // succeeded() is tested first, since a failed task carries an error in place of a result.
        if (report.succeeded() && report.result()) {
            // A success resets the count, so it gives failures in a row, not a total.
            _reportFailedCount = 0;
        } else {
            // A report that completed with false has already logged its reason; only a failed task
            // still has an error to print.
            if (report.failed()) Log::Warning(std::string(kReport) + report.error());
            ++_reportFailedCount;
            Log::Warning(
                "[GameServerManager.ReportServerStatusCoroutine] 上报服务器状态失败，重试次数：" +
                std::to_string(_reportFailedCount));
        }
        // reportRate is read on each round, so a change applies from the next pause.
        co_await engine::Seconds(reportRate);
    }
}

// ------------------------------------------------------------------ client calls

void GameServerManager::PlayerListChangeRpc(PlayerList list) {
    // Stored before the event is raised, so subscribers that read playerList or PlayerCount() see
    // the new list.
    playerList = std::move(list);
    PlayerListChanged();
}

void GameServerManager::AddPlayerRpc(std::optional<UserAccount> account) {
    PromptOtherPlayer("multiplayer-join-room", account);
}

void GameServerManager::RemovePlayerRpc(std::optional<UserAccount> account) {
    PromptOtherPlayer("multiplayer-leave-room", account);
}

// Shows nothing for an empty account, for the user's own account, when nobody is signed in or when
// the scene has no interface manager.
void GameServerManager::PromptOtherPlayer(const char* textId,
                                          const std::optional<UserAccount>& account) const {
    if (!account) return;
    std::optional<std::string> self = signedInUserId ? signedInUserId() : std::nullopt;
    if (!self || account->userId == *self)
        return;  // none for oneself, none without a signed-in user
    if (auto* hub = UI::UIInterfaceManager::Instance)
        hub->ShowTopPromptBox(textId,
                              std::make_shared<std::vector<std::string>>(1, account->userName));
}

}  // namespace Velmara3D::Multiplayer::GameServerManagement
