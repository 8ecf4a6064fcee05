// SPDX-License-Identifier: MIT
#include "src/multiplayer/GameServerAccountManager.h"

#include "src/multiplayer/VelmaraNetworkManager.h"

namespace Velmara3D::AccountManagement {

// Binds the two remote calls to their handlers and, when the account command runs, appends the
// account and the sender's connection id to userAccounts. Awake publishes the object through
// Instance, Start settles which network manager it uses, and OnDestroy undoes the subscription and
// the pointer.
GameServerAccountManager::GameServerAccountManager() {
    RegisterCall(kAddUserInfo, &GameServerAccountManager::ServerAddUserInfo);
    RegisterCall(kClientGetClientAccountInfo, &GameServerAccountManager::ClientGetClientAccountInfo);
}

void GameServerAccountManager::Awake() { Instance = this; }

void GameServerAccountManager::Start() {
    // A manager wired beforehand takes precedence over the singleton.
    if (!networkManager) networkManager = Multiplayer::VelmaraNetworkManager::singleton;
    if (auto* net = networkManager.get())
        clientConnected_ =
            net->OnClientConnectedToServer.Subscribe([](engine::net::NetworkConnection*) {});
}

void GameServerAccountManager::OnDestroy() {
    clientConnected_.Reset();
    if (Instance == this) Instance = nullptr;
}

void GameServerAccountManager::ServerAddUserInfo(engine::net::NetworkConnection* sender,
                                                 std::optional<UserAccount> account) {
    // A call without a sender is recorded under id 0.
    userAccounts.push_back(ClientInfo{std::move(account), sender ? sender->connectionId() : 0});
}

}  // namespace Velmara3D::AccountManagement
