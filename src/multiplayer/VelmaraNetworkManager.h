// SPDX-License-Identifier: MIT
#pragma once
// The program's network manager: turns the networking layer's hooks into
// events the rest of the program subscribes to, keeps the server's list of
// player accounts, and hands each player's account to its player object.

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Event.h"
#include "engine/replication/NetworkManager.h"
#include "src/accounts/UserAccount.h"

namespace Velmara3D::Multiplayer {

class VelmaraNetworkManager : public engine::net::NetworkManager {
public:
    using UserAccount = AccountManagement::UserAccount;
    using Connection = engine::net::NetworkConnection;

    static inline VelmaraNetworkManager* singleton = nullptr;

    engine::Event<Connection*> OnClientConnectedToServer;
    engine::Event<Connection*> OnClientDisconnectedFromServer;
    engine::Event<> OnDisconnectedFromServer;
    // Server: accounts of the connections that have a player object, in the order added.
    std::vector<std::optional<UserAccount>> playerAccounts;
    engine::Event<> OnConnectedToServer;
    engine::Event<> OnServerStart;
    engine::Event<> OnPlayerListChanged;
    engine::Event<const std::optional<UserAccount>&> OnAddPlayer;
    engine::Event<const std::optional<UserAccount>&> OnRemovePlayer;
    engine::Event<int> OnConnectionAuthenticationFailed;
    engine::Event<int> OnConnectionAuthenticationSucceeded;

    // Stores a player's account on its player object (the mode stack's synced account).
    std::function<void(engine::Object& player, const std::optional<UserAccount>& account)> assignPlayerAccount;

    void _OnConnectionAuthenticationSucceeded(int code) { OnConnectionAuthenticationSucceeded(code); }
    void _OnConnectionAuthenticationFailed(int code) { OnConnectionAuthenticationFailed(code); }

    // The account a connection authenticated with (none for a visitor or a refused one).
    static std::optional<UserAccount> AccountOf(const Connection& conn);

    void Awake() override;
    void OnDestroy() override;
    void OnClientConnect() override;
    void OnServerConnect(Connection& conn) override;
    void OnStartServer() override;
    void OnServerAddPlayer(Connection& conn) override;
    void OnServerDisconnect(Connection& conn) override;
    void OnClientDisconnect() override;

private:
    // Server: the connections that have an entry in playerAccounts.
    std::set<engine::net::ConnectionId> withPlayer_;
};

}  // namespace Velmara3D::Multiplayer
