// SPDX-License-Identifier: MIT
#pragma once
// Owns the one network mode this copy of the program runs: a single-player
// host (the default of every client), a multiplayer host, a client of another
// room, or the dedicated server. Every change goes through the connect road, a
// step routine of this component: it shows the global loading panel, saves the
// local player's modes when it leaves a single-player host, removes all modes,
// stops what runs, starts the new role, waits for the handshake and, when a
// join or host start is refused or times out, falls back to a single-player
// host on the same port. A lost multiplayer connection returns to a
// single-player host by the same road.
//
// One scene component beside (or pointing at) the program's network manager;
// `Instance` is set when it wakes. It answers the interface's network-mode
// hook while it lives. Main thread only; the entries start a road and return
// at once.
//
// Two roads may be asked for back to back (the start-up does so): the newer one
// takes over, stops what the older one started, and the older one ends quietly
// at its next step without touching the panel, the boxes or the mode.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/net/TransportEvent.h"
#include "src/multiplayer/ConnectAttempt.h"
#include "src/multiplayer/LocalPlayerModes.h"
#include "src/multiplayer/ServerInfo.h"
#include "src/multiplayer/VelmaraNetworkManager.h"
#include "src/ui/Hooks.h"
#include "src/ui/NetworkMode.h"

namespace Velmara3D::Multiplayer {

// Port of every automatic single-player host.
inline constexpr uint16_t kDefaultPort = 7777;
// Seconds of each wait for the handshake's answer.
inline constexpr float kConnectionTimeOutSeconds = 10;
// Connections a multiplayer host or the dedicated server takes.
inline constexpr size_t kMultiplayerMaxConnections = 100;

class MultiplayerManager : public engine::Component, public UI::INetworkModeHook {
  public:
    static inline MultiplayerManager* Instance = nullptr;

    // The scene runs the dedicated server (the game server starter's flag): no
    // automatic single-player host; the server calls StartServer. Empty: a client.
    std::function<bool()> isServer;
    engine::Ref<VelmaraNetworkManager> networkManager;  // null: the network manager on this object
    uint16_t defaultPort = kDefaultPort;
    float connectionTimeOut = kConnectionTimeOutSeconds;
    // Raised after a successful handshake (code 100), never for the dedicated server.
    engine::Event<> onGameStart;
    NetworkMode currentNetworkMode = NetworkMode::Disconnected;
    // The lobby entry of the last successful join; none for joins by address and for hosts.
    std::optional<ServerInfo> currentConnectedServer;
    // The player state saved when a road left a single-player host, until the
    // next single-player host starts; emptied by every successful handshake.
    std::string stateCache;
    // A road runs; disconnect notices are ignored meanwhile.
    bool inConnection = false;

    // Whether a user is signed in (hosting and joining need one). Empty: the
    // account manager's isLogin (nobody without an account manager).
    std::function<bool()> isLogin;
    // The local player's mode stack (filled by the layer that owns it).
    LocalPlayerModes localPlayerModes;

    bool InMultiplayerMode() const { return IsMultiplayerMode(currentNetworkMode); }
    // The network manager's current network address ("" without one).
    std::string CurrentAddress() const;
    NetworkMode CurrentNetworkMode() const override { return currentNetworkMode; }

    // ---- entries: each starts a road and returns at once
    // `customLoadProgress`: the caller drives the panel's progress bar; the road sets only status
    // texts.
    void StartSinglePlayerMode(bool customLoadProgress);
    // Joins the lobby entry's "host:port". False (with a warning, no road) when
    // the address has no ":" or its port is not a number from 0 to 65535.
    bool StartMultiplayerMode(const ServerInfo& serverInfo);
    void StartMultiplayerMode(const std::string& ip, uint16_t port);
    void StartPublicHostMode(uint16_t port);
    void StartServer(uint16_t port);

    // The road itself; see the entries. `ip` is used by a client only.
    engine::Routine ConnectCoroutine(std::string ip, uint16_t port, NetworkMode mode,
                                     bool customLoadProgress, std::optional<ServerInfo> serverInfo);
    // Starts a single-player host (one connection, its own client) on `port`,
    // or on the next port up when it is taken, one log line per taken port.
    // Then hands a saved player state to the next local player. Fails with the
    // detail "Port is out of range." when every port up to 65535 is taken, and
    // with the start's own result for any other failure.
    engine::net::StartResult ConnectToSinglePlayer(uint16_t port);
    // Registered on the network manager's client-disconnect event.
    void OnDisconnectedFromServer();
    // An intended stop (signing out): stops what runs, ends a running road
    // quietly and leaves the mode Disconnected, with no lost-connection box
    // and no road back to a single-player host. Installed as the sign-out's
    // stop hook while this component lives.
    void StopConnection();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    VelmaraNetworkManager* Network() const;
    bool SignedIn() const;
    bool Superseded(uint64_t road) const { return road != roadGeneration_; }
    engine::Routine LeaveCurrentRole(uint64_t road, bool customLoadProgress);
    engine::Routine WaitForAnswer(uint64_t road, ConnectAttempt& attempt, const char* timeOutLine);
    engine::Routine Fallback(uint64_t road, ConnectAttempt& attempt, uint16_t port,
                             bool customLoadProgress, bool& ended);
    // The dedicated server's start: code 700 and the mode, for this road only.
    engine::Subscription WatchServerStart(ConnectAttempt& attempt);
    // A road that got 700 or 100.
    void Succeed(ConnectAttempt& attempt, NetworkMode mode, bool customLoadProgress,
                 const std::optional<ServerInfo>& serverInfo);
    engine::net::StartResult StartRole(const std::string& ip, uint16_t port, NetworkMode mode);
    void SaveAndRemoveModes();
    // Ends a road that could not start anything: hides the panel, shows the box, logs.
    void FailRoad(const std::string& contentId, const std::string& message,
                  const std::string& logLine);
    void SetProgress(float p, bool customLoadProgress);
    void SetStatus(const std::string& id);
    void ShowPanel();
    void HidePanel();
    bool PanelOpen() const;
    void ShowBox(const std::string& contentId,
                 UI::Basic::Localization::LocalizedString::Parameters parameters,
                 const std::string& titleId);
    void SetPendingPlayerState(std::optional<std::string> state);

    engine::Subscription disconnectSubscription_;
    bool stopping_ = false;  // inside StopConnection
    uint64_t roadGeneration_ =
        0;  // the newest road's number; older roads end when they see another
};

}  // namespace Velmara3D::Multiplayer
