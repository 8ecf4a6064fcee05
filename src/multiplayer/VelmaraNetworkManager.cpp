// SPDX-License-Identifier: MIT
#include "src/multiplayer/VelmaraNetworkManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "src/multiplayer/VelmaraNetworkAuthenticator.h"

namespace Velmara3D::Multiplayer {

std::optional<AccountManagement::UserAccount> VelmaraNetworkManager::AccountOf(const Connection& conn) {
    if (auto* a = std::any_cast<std::optional<UserAccount>>(&conn.authenticationData)) return *a;
    return std::nullopt;
}

void VelmaraNetworkManager::Awake() {
    NetworkManager::Awake();
    singleton = this;
}

void VelmaraNetworkManager::OnDestroy() {
    NetworkManager::OnDestroy();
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
    engine::Log::Info("[VelmaraNetworkManager.OnStartServer] Network manager says : On start server.");
    OnServerStart();
}

void VelmaraNetworkManager::OnServerAddPlayer(Connection& conn) {
    NetworkManager::OnServerAddPlayer(conn);
    engine::Object* player = conn.identity.get();
    if (!player) return;
    std::optional<UserAccount> account = AccountOf(conn);
    playerAccounts.push_back(account);
    OnPlayerListChanged();
    OnAddPlayer(account);
    if (assignPlayerAccount) assignPlayerAccount(*player, account);
}

void VelmaraNetworkManager::OnServerDisconnect(Connection& conn) {
    NetworkManager::OnServerDisconnect(conn);
    // A connection that was never accepted has no account: it is reported as none.
    std::optional<UserAccount> account = conn.isAuthenticated ? AccountOf(conn) : std::nullopt;
    if (conn.isAuthenticated) {
        auto it = std::find(playerAccounts.begin(), playerAccounts.end(), account);
        if (it != playerAccounts.end()) playerAccounts.erase(it);
    }
    OnPlayerListChanged();
    OnRemovePlayer(account);
    OnClientDisconnectedFromServer(&conn);
    if (conn.isAuthenticated) VelmaraNetworkAuthenticator::RemoveUserAccount(account);
}

void VelmaraNetworkManager::OnClientDisconnect() {
    NetworkManager::OnClientDisconnect();
    OnDisconnectedFromServer();
}

}  // namespace Velmara3D::Multiplayer
