// SPDX-License-Identifier: MIT
#include "src/multiplayer/VelmaraNetworkAuthenticator.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/replication/NetworkManager.h"
#include "engine/replication/PeerText.h"
#include "src/app/ApplicationVersionController.h"
#include "src/multiplayer/VelmaraNetworkManager.h"

namespace Velmara3D::Multiplayer {

using engine::net::ConnectionId;
using engine::net::NetworkConnection;

// Runs both ends of the join handshake as one message each way. The client sends its request when
// it is asked to authenticate; the server's handler either records the account and accepts the
// connection, or hands it to Refuse, which answers and starts a delayed disconnect. The client's
// response handler then accepts or stops, and reports the code to VelmaraNetworkManager.
// UserAccounts is static: an entry is added here on acceptance and taken out through
// RemoveUserAccount when VelmaraNetworkManager sees the connection go.
std::string DescribeAccount(const std::optional<AccountManagement::UserAccount>& a) {
    if (!a) return "None";
    return engine::net::PeerText(a->userName) + " (" + engine::net::PeerText(a->userId) + ")";
}

bool SameAccountEntry(const std::optional<AccountManagement::UserAccount>& a,
                      const std::optional<AccountManagement::UserAccount>& b) {
    if (!a || !b) return !a && !b;
    return a->userName == b->userName && a->userId == b->userId && a->avatarPath == b->avatarPath;
}

std::optional<AccountManagement::UserAccount> VelmaraNetworkAuthenticator::GetUserAccountById(const std::string& id) {
    // Visitors are stored as empty entries, so each entry is tested before its id is read; the
    // result is a copy.
    for (auto& a : UserAccounts)
        if (a && a->userId == id) return a;
    return std::nullopt;
}

void VelmaraNetworkAuthenticator::RemoveUserAccount(const std::optional<UserAccount>& account) {
    auto it = std::find_if(
        UserAccounts.begin(), UserAccounts.end(),
        [&](const std::optional<UserAccount>& e) { return SameAccountEntry(e, account); });
    if (it != UserAccounts.end()) UserAccounts.erase(it);
}

void VelmaraNetworkAuthenticator::OnStartServer() {
    // This message is what authenticates a connection, so its handler must accept unauthenticated
    // senders; otherwise no handshake could begin.
    manager()->RegisterServerHandler<AuthRequestMessage>(
        [this](NetworkConnection& c, const AuthRequestMessage& m) { OnAuthRequestMessage(c, m); },
        /*requireAuthentication=*/false);
}

void VelmaraNetworkAuthenticator::OnStopServer() {
    if (auto* m = manager()) m->UnregisterServerHandler<AuthRequestMessage>();
    // A DelayedDisconnect still waiting later erases an id that is already gone, which does
    // nothing.
    _connectionsPendingDisconnect.clear();
}

void VelmaraNetworkAuthenticator::OnStartClient() {
    // The answer arrives while the client is still unauthenticated, so this handler must not
    // require authentication either.
    manager()->RegisterClientHandler<AuthResponseMessage>(
        [this](const AuthResponseMessage& m) { OnAuthResponseMessage(m); }, /*requireAuthentication=*/false);
}

void VelmaraNetworkAuthenticator::OnStopClient() {
    if (auto* m = manager()) m->UnregisterClientHandler<AuthResponseMessage>();
}

void VelmaraNetworkAuthenticator::OnServerAuthenticate(NetworkConnection&) {
    // The server waits for the client's request.
}

void VelmaraNetworkAuthenticator::OnClientAuthenticate() {
    AuthRequestMessage msg;
    msg.AuthUsername = localAccount ? localAccount() : std::nullopt;
    auto* avc = ApplicationManagement::ApplicationVersionController::Instance;
    // An installed callback wins even if it returns an empty text; next comes a non-empty version
    // from the ApplicationVersionController, and last the application's own.
    if (clientVersion)
        msg.ClientVersion = clientVersion();
    else
        msg.ClientVersion = avc && !avc->version.empty() ? avc->version : engine::Application::version();
    manager()->SendToServer(msg);
}

void VelmaraNetworkAuthenticator::OnAuthRequestMessage(NetworkConnection& conn,
                                                       const AuthRequestMessage& request) {
    // Covers a connection already accepted and one waiting for its disconnect, so a second request
    // can neither add another entry to UserAccounts nor start another disconnect routine.
    if (conn.isAuthenticated || _connectionsPendingDisconnect.count(conn.connectionId())) {
        // A repeated request is ignored; a peer that keeps sending them is
        // logged a few times only.
        if (auto* m = manager())
            m->LogPeerFault(
                &conn,
                "[VelmaraNetworkAuthenticator.OnAuthRequestMessage] ignored a repeated request "
                "from connection " +
                    std::to_string(conn.connectionId()) + ".");
        return;
    }
    // An account without a user id names nobody: the server takes it as a visitor.
    AuthRequestMessage msg = request;
    if (msg.AuthUsername && msg.AuthUsername->userId.empty()) msg.AuthUsername.reset();
    engine::Log::Info(
        "[VelmaraNetworkAuthenticator.OnAuthRequestMessage] Authentication Request: " +
        DescribeAccount(msg.AuthUsername));
    // Tested before the version, so a repeated account that also has an unlisted version gets the
    // duplicate code.
    if (std::find(UserAccounts.begin(), UserAccounts.end(), msg.AuthUsername) != UserAccounts.end()) {
        Refuse(conn, kAuthDuplicateAccount, kAuthDuplicateAccountText);
        return;
    }
    std::vector<std::string> required = clientVersionRequirement ? clientVersionRequirement() : std::vector<std::string>{};
    if (!required.empty()) {
        // The match is on the exact text: with "1.2" listed, "1.2.0" is refused, and so is a
        // missing or empty version.
        bool listed = msg.ClientVersion && !msg.ClientVersion->empty() &&
                      std::find(required.begin(), required.end(), *msg.ClientVersion) != required.end();
        if (!listed) {
            Refuse(conn, kAuthVersionRefused, kAuthVersionRefusedText);
            return;
        }
    }
    // The same value goes into the list and onto the connection, because the disconnect reads it
    // back from there to find the entry to remove. Both are set before ServerAccept, so whatever
    // that sets off can already find the account.
    UserAccounts.push_back(msg.AuthUsername);
    conn.authenticationData = msg.AuthUsername;
    conn.Send(AuthResponseMessage{kAuthAccepted, kAuthAcceptedText});
    ServerAccept(conn);
}

void VelmaraNetworkAuthenticator::Refuse(NetworkConnection& conn, uint8_t code, const char* text) {
    // Marked first, so further requests during the delay are ignored.
    _connectionsPendingDisconnect.insert(conn.connectionId());
    conn.Send(AuthResponseMessage{code, text});
    conn.isAuthenticated = false;
    // The routine gets the id, not the connection, which may be gone when the delay ends.
    StartRoutine(DelayedDisconnect(conn.connectionId(), refusalDelaySeconds));
}

engine::Routine VelmaraNetworkAuthenticator::DelayedDisconnect(ConnectionId id, double seconds) {
    co_await engine::Seconds(seconds);
    // Looks the connection up again, since the peer may have left by itself during the wait.
    if (auto* m = manager())
        if (NetworkConnection* c = m->FindConnection(id)) ServerReject(*c);
    // The id stays marked for one more frame after the rejection, so a request handled in between
    // is still ignored.
    co_await engine::NextFrame();
    _connectionsPendingDisconnect.erase(id);
}

void VelmaraNetworkAuthenticator::OnAuthResponseMessage(const AuthResponseMessage& msg) {
    // Null under another manager type; the handshake then still finishes, but no event carries the
    // code.
    auto* vm = dynamic_cast<VelmaraNetworkManager*>(manager());
    std::string line = "Authentication Response: " + std::to_string(msg.code) + " " +
                       engine::net::PeerText(msg.message);
    if (msg.code == kAuthAccepted) {
        engine::Log::Info(line);
        ClientAccept();
        if (vm) vm->_OnConnectionAuthenticationSucceeded(msg.code);
        return;
    }
    engine::Log::Error(line);
    // Any code but the accepted one ends here. The stop comes before the event, so subscribers run
    // after it.
    if (auto* m = manager()) m->StopHost();
    if (vm) vm->_OnConnectionAuthenticationFailed(msg.code);
}

}  // namespace Velmara3D::Multiplayer
