// SPDX-License-Identifier: MIT
#pragma once
// The room's game server manager. In every role it tells the clients who is
// in the room: on any process that runs a server (a dedicated server or a
// client's own host) it turns the network manager's player events into three
// client calls, and on clients it keeps the last player list and shows a top
// prompt when someone else joins or leaves.
//
// On a dedicated server (`isServer`, set by the game server starter or by the
// server platform) it also reads ./Server/GameServerSettings.json (the scene's
// values when there is none), starts the network server on the configured
// port through the connect road, logs the port it bound, reports the room's
// status to the web API every `reportRate` seconds and turns on the clock
// driver. Only a server with a settings file reports: the scene's values name
// no server of the web API. A settings file that cannot be read, or a server
// that cannot be started, is logged and ends the dedicated server through
// `onStartFailed`.
//
// A networked scene component (one per scene, `Instance` set when it wakes).
// The admin password never reaches a log line. Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/env/SkyTimeWeather.h"
#include "engine/replication/NetworkBehaviour.h"
#include "src/accounts/UserAccount.h"
#include "src/multiplayer/GameServerSettings.h"
#include "src/multiplayer/GameServerTimeManagement.h"
#include "src/multiplayer/VelmaraNetworkManager.h"
#include "src/web/Task.h"

namespace Velmara3D::Multiplayer::GameServerManagement {

// Seconds between the end of one status report and the start of the next.
inline constexpr float kDefaultReportRateSeconds = 5;
inline constexpr int kDefaultMaxReportRetryCount = 5;
// The report path below the web API's base address; {0} is the server's id.
inline constexpr const char* kReportPath = "game_server/report/";
// Exit codes of a dedicated server that cannot start.
inline constexpr int kExitSettingsUnreadable = 3;
inline constexpr int kExitServerNotStarted = 4;

class GameServerManager : public engine::net::NetworkBehaviour {
  public:
    using UserAccount = AccountManagement::UserAccount;
    using PlayerList = std::vector<std::optional<UserAccount>>;

    static inline const engine::net::RemoteCall<PlayerList> kPlayerListChangeRpc{
        "System.Void "
        "Velmara3D.Multiplayer.GameServerManagement.GameServerManager::PlayerListChangeRpc("
        "System.Collections.Generic.List`1<Velmara3D.AccountManagement.UserAccount>)",
        engine::net::CallKind::ClientRpc};
    static inline const engine::net::RemoteCall<std::optional<UserAccount>> kAddPlayerRpc{
        "System.Void Velmara3D.Multiplayer.GameServerManagement.GameServerManager::AddPlayerRpc("
        "Velmara3D.AccountManagement.UserAccount)",
        engine::net::CallKind::ClientRpc};
    static inline const engine::net::RemoteCall<std::optional<UserAccount>> kRemovePlayerRpc{
        "System.Void Velmara3D.Multiplayer.GameServerManagement.GameServerManager::RemovePlayerRpc("
        "Velmara3D.AccountManagement.UserAccount)",
        engine::net::CallKind::ClientRpc};

    static inline GameServerManager* Instance = nullptr;

    bool isServer = false;
    float reportRate = kDefaultReportRateSeconds;
    GameServerSettings gameServerSettings;  // the scene's values until the file is read
    // The scene's sky, time and weather model (source of "game_time"); empty
    // or null: the local time now.
    std::function<engine::env::SkyTimeWeather*()> environmentManager;
    engine::Ref<GameServerTimeManagement> timeManager;
    bool isServerRunning = false;
    engine::Event<> PlayerListChanged;  // clients: a new player list arrived
    PlayerList playerList;              // clients: the server's list as last received
    int _reportFailedCount = 0;
    int maxReportRetryCount =
        kDefaultMaxReportRetryCount;  // kept for the settings; the loop retries forever

    // ---- wiring (set by the scene)
    engine::Ref<VelmaraNetworkManager> networkManager;  // null: VelmaraNetworkManager::singleton
    // The signed-in user's id; empty function or none: nobody is signed in.
    std::function<std::optional<std::string>()> signedInUserId;
    // Where the settings file is read from and written to.
    std::filesystem::path settingsPath = kGameServerSettingsPath;
    // Called once when a dedicated server cannot start, with kExit...; the
    // program's server role quits with that code.
    std::function<void(int exitCode)> onStartFailed;

    int PlayerCount() const { return static_cast<int>(playerList.size()); }

    // Writes gameServerSettings to the settings file (admin commands).
    bool ApplyGameServerSettings();
    // Writes the settings' JSON to the log, the admin password masked.
    void GenerateAJson();

    // The status report's JSON body, keys in order.
    std::string ReportBody() const;
    // One status report: true when the web API answered 200 or 204. Fails
    // (rather than completing) when the request itself failed.
    ServerConnection::Task<bool> ReportServerActivityInfo();

    GameServerManager();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    VelmaraNetworkManager* Network() const;
    void SubscribePlayerEvents(VelmaraNetworkManager& net);
    void StartAsServer(VelmaraNetworkManager& net);
    // Replaces the scene's settings with the file's; false (logged) when the file is unreadable.
    bool ReadSettingsFile();
    void StartNetworkServer(VelmaraNetworkManager& net, uint16_t port);
    void FailStart(int exitCode);
    engine::Routine ReportServerStatusCoroutine();
    engine::Routine WatchServerStart(uint16_t port);

    void PlayerListChangeRpc(PlayerList list);
    void AddPlayerRpc(std::optional<UserAccount> account);
    void RemovePlayerRpc(std::optional<UserAccount> account);
    void PromptOtherPlayer(const char* textId, const std::optional<UserAccount>& account) const;

    engine::SubscriptionBag playerEvents_;
    engine::Subscription serverStarted_;
    bool reportLoopStarted_ = false;
    bool settingsFromFile_ = false;  // the settings in force were read from the file
    bool startFailed_ = false;
};

// The current local time as "yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm".
std::string LocalTimeNowIso();

}  // namespace Velmara3D::Multiplayer::GameServerManagement
