// SPDX-License-Identifier: MIT
#include "src/multiplayer/VelmaraNetworkManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "src/multiplayer/VelmaraNetworkAuthenticator.h"

namespace Velmara3D::Multiplayer {

// Lets the base class handle each networking hook first and then raises the matching event. On the
// server an account travels with its connection: AccountOf reads what the authenticator stored,
// OnServerAddPlayer lists it once a player object exists, and OnServerDisconnect takes it out
// again.
std::optional<AccountManagement::UserAccount> VelmaraNetworkManager::AccountOf(const Connection& conn) {
    // The pointer form of any_cast gives null instead of throwing when nothing, or another type,
    // is stored.
    if (auto* a = std::any_cast<std::optional<UserAccount>>(&conn.authenticationData)) return *a;
    return std::nullopt;
}

void VelmaraNetworkManager::Awake() {
    NetworkManager::Awake();
    singleton = this;
}

void VelmaraNetworkManager::OnDestroy() {
    NetworkManager::OnDestroy();
    // A manager that woke later and took over the singleton keeps it.
    if (singleton == this) singleton = nullptr;
}

void VelmaraNetworkManager::OnClientConnect() {
    NetworkManager::OnClientConnect();
    OnConnectedToServer();
}

void VelmaraNetworkManager::OnServerConnect(Connection& conn) {
    NetworkManager::OnServerConnect(conn);
    OnClientConnectedToServer(&conn);
}

void VelmaraNetworkManager::OnStartServer() {
    NetworkManager::OnStartServer();
    withPlayer_.clear();
    engine::Log::Info("[VelmaraNetworkManager.OnStartServer] Network manager says : On start server.");
    OnServerStart();
}

void VelmaraNetworkManager::OnServerAddPlayer(Connection& conn) {
    NetworkManager::OnServerAddPlayer(conn);
    engine::Object* player = conn.identity.get();
    // Without a player object nothing is listed and no event is raised.
    if (!player) return;
    std::optional<UserAccount> account = AccountOf(conn);
    playerAccounts.push_back(account);
    withPlayer_.insert(conn.connectionId());
    OnPlayerListChanged();
    OnAddPlayer(account);
    if (assignPlayerAccount) assignPlayerAccount(*player, account);
}

void VelmaraNetworkManager::OnServerDisconnect(Connection& conn) {
    NetworkManager::OnServerDisconnect(conn);
    // Going on would be wrong for a refused connection: its account reads as none, so the removal
    // below could take a visitor's entry.
    if (!conn.isAuthenticated) {
        // Never accepted: it was in no list, so nobody is told but the hook.
        OnClientDisconnectedFromServer(&conn);
        return;
    }
    std::optional<UserAccount> account = AccountOf(conn);
    // Erase gives 0 for a connection that left before it got a player, so it cannot remove another
    // connection's equal entry.
    if (withPlayer_.erase(conn.connectionId())) {
        auto it = std::find_if(
            playerAccounts.begin(), playerAccounts.end(),
            [&](const std::optional<UserAccount>& e) { return SameAccountEntry(e, account); });
        if (it != playerAccounts.end()) playerAccounts.erase(it);
    }
    OnPlayerListChanged();
    OnRemovePlayer(account);
    OnClientDisconnectedFromServer(&conn);
    // Comes last, so subscribers to the events above can still look the leaving account up by id.
    VelmaraNetworkAuthenticator::RemoveUserAccount(account);
}

void VelmaraNetworkManager::OnClientDisconnect() {
    NetworkManager::OnClientDisconnect();
    OnDisconnectedFromServer();
}

}  // namespace Velmara3D::Multiplayer
