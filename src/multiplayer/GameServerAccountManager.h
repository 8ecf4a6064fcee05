// SPDX-License-Identifier: MIT
#pragma once
// The game server scene's record of which account each client connection
// announced. It declares the owner-only command `AddUserInfo` (the server
// appends the account with the sending connection) and the client call
// `Client_GetClientAccountInfo` (empty body; clients do nothing with it).
// Nothing in the program sends either call or reads `userAccounts`: the
// handshake carries each player's account (VelmaraNetworkAuthenticator) and
// the player list comes from GameServerManager. As a scene object it is owned
// by no connection, so the server refuses the command from every client.
//
// A networked scene component on its own scene object; `Instance` is set
// when it wakes. Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/replication/NetworkBehaviour.h"
#include "src/accounts/UserAccount.h"

namespace Velmara3D::Multiplayer {
class VelmaraNetworkManager;
}

namespace Velmara3D::AccountManagement {

// Scene id of the account manager's object, the same on every peer.
inline constexpr uint64_t kGameServerAccountManagerSceneId = 0x4753416363747321;  // "GSAccts!"

class GameServerAccountManager : public engine::net::NetworkBehaviour {
  public:
    // One client's announced account. The connection is kept by its id: the
    // network manager owns connections and ends them at any frame.
    struct ClientInfo {
        std::optional<UserAccount> userAccount;
        engine::net::ConnectionId Connection = 0;
    };

    static inline const engine::net::RemoteCall<std::optional<UserAccount>> kAddUserInfo{
        "System.Void Velmara3D.AccountManagement.GameServerAccountManager::AddUserInfo("
        "Velmara3D.AccountManagement.UserAccount)",
        engine::net::CallKind::Command, /*requiresOwner=*/true};
    static inline const engine::net::RemoteCall<> kClientGetClientAccountInfo{
        "System.Void "
        "Velmara3D.AccountManagement.GameServerAccountManager::Client_GetClientAccountInfo()",
        engine::net::CallKind::ClientRpc};

    static inline GameServerAccountManager* Instance = nullptr;

    // Null: VelmaraNetworkManager::singleton at start.
    engine::Ref<Multiplayer::VelmaraNetworkManager> networkManager;
    std::vector<ClientInfo> userAccounts;  // server: in the order announced

    GameServerAccountManager();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Client side: announce `account` to the server (only from a client that
    // owns this object). False when it cannot be sent.
    bool AddUserInfo(const std::optional<UserAccount>& account) {
        return SendCommand(kAddUserInfo, account);
    }
    // Server side: the empty client call to every client.
    bool Client_GetClientAccountInfo() { return SendClientRpc(kClientGetClientAccountInfo); }

  private:
    void ServerAddUserInfo(engine::net::NetworkConnection* sender,
                           std::optional<UserAccount> account);
    void ClientGetClientAccountInfo() {}

    engine::Subscription clientConnected_;
};

}  // namespace Velmara3D::AccountManagement
