// SPDX-License-Identifier: MIT
#pragma once
// The join handshake. The client sends its account and version; the server
// refuses a second connection of an account already in the room (200) and
// versions it does not list (128), each with a disconnect one second later so
// the answer arrives first, and accepts the rest (100). The same component
// runs both halves on a host. Main thread only.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/replication/NetworkAuthenticator.h"
#include "engine/replication/NetworkConnection.h"
#include "src/accounts/UserAccount.h"
#include "src/multiplayer/AuthMessages.h"

namespace Velmara3D::Multiplayer {

class VelmaraNetworkAuthenticator : public engine::net::NetworkAuthenticator {
public:
    using UserAccount = AccountManagement::UserAccount;

    // Every account accepted by this process and still connected, shared by
    // all authenticators; a visitor counts as a missing account.
    static inline std::vector<std::optional<UserAccount>> UserAccounts;
    static std::optional<UserAccount> GetUserAccountById(const std::string& id);
    // Removes the one entry a connection added: the first with the same
    // fields (a missing account for a visitor), not the first that compares
    // equal, since an account without an id equals nothing.
    static void RemoveUserAccount(const std::optional<UserAccount>& account);

    // Where the client's account comes from (the signed-in user; none for a visitor).
    std::function<std::optional<UserAccount>()> localAccount;
    // The version this client reports; empty: the application's version.
    std::function<std::string()> clientVersion;
    // The versions a server accepts; empty accepts every version. The
    // dedicated server's settings fill it.
    std::function<std::vector<std::string>()> clientVersionRequirement;
    // Seconds between a refusal's answer and the disconnect.
    double refusalDelaySeconds = 1.0;

    void OnStartServer() override;
    void OnStopServer() override;
    void OnStartClient() override;
    void OnStopClient() override;
    void OnServerAuthenticate(engine::net::NetworkConnection& conn) override;
    void OnClientAuthenticate() override;

    bool IsPendingDisconnect(engine::net::ConnectionId id) const { return _connectionsPendingDisconnect.count(id) > 0; }

private:
    void OnAuthRequestMessage(engine::net::NetworkConnection& conn, const AuthRequestMessage& msg);
    void OnAuthResponseMessage(const AuthResponseMessage& msg);
    void Refuse(engine::net::NetworkConnection& conn, uint8_t code, const char* text);
    engine::Routine DelayedDisconnect(engine::net::ConnectionId id, double seconds);

    std::set<engine::net::ConnectionId> _connectionsPendingDisconnect;
};

// "name (id)" or "None", for log lines; the peer's text escaped.
std::string DescribeAccount(const std::optional<AccountManagement::UserAccount>& account);
// Both missing, or both present with the same name, id and avatar path.
bool SameAccountEntry(const std::optional<AccountManagement::UserAccount>& a,
                      const std::optional<AccountManagement::UserAccount>& b);

}  // namespace Velmara3D::Multiplayer
