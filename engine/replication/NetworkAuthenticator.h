// SPDX-License-Identifier: MIT
#pragma once
// Decides whether a new connection is accepted. The network manager calls the
// hooks; an implementation exchanges its own messages (registered as allowed
// before authentication) and ends with ServerAccept/ServerReject on the
// server and ClientAccept/ClientReject on the client. Without an
// authenticator every connection is accepted at once.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::net {

class NetworkConnection;
class NetworkManager;

class NetworkAuthenticator : public Component {
public:
    virtual void OnStartServer() {}
    virtual void OnStopServer() {}
    virtual void OnStartClient() {}
    virtual void OnStopClient() {}
    // A new connection arrived on the server.
    virtual void OnServerAuthenticate(NetworkConnection& conn);
    // This client's connection to its server is open.
    virtual void OnClientAuthenticate();

protected:
    void ServerAccept(NetworkConnection& conn);
    // Marks the connection unauthenticated and disconnects it.
    void ServerReject(NetworkConnection& conn);
    void ClientAccept();
    void ClientReject();
    NetworkManager* manager() const { return manager_.get(); }

private:
    friend class NetworkManager;
    Ref<NetworkManager> manager_;
};

}  // namespace engine::net
