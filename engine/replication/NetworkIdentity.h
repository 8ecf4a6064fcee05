// SPDX-License-Identifier: MIT
#pragma once
// Marks an object as networked. The server gives it a network id when it is
// spawned (from a template, or placed in a scene with the same `sceneId` on
// every peer); its networked components are the NetworkBehaviours on it and
// its children, indexed in hierarchy order. On a host the server and the
// client share the one object, so both flags can be set. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::net {

class NetworkBehaviour;
class NetworkConnection;
class NetworkManager;

class NetworkIdentity : public Component {
public:
    // Id of a scene-placed networked object, the same on every peer; 0 for
    // objects spawned from templates. Scene builders set it.
    uint64_t sceneId = 0;

    uint32_t netId() const { return netId_; }
    const std::string& templateId() const { return templateId_; }
    bool isServer() const { return isServer_; }
    bool isClient() const { return isClient_; }
    bool isOwned() const { return isOwned_; }
    bool isLocalPlayer() const { return isLocalPlayer_; }
    bool spawned() const { return netId_ != 0; }
    // Server side: the owner, or null.
    NetworkConnection* connectionToClient() const { return owner_; }
    NetworkManager* manager() const { return manager_.get(); }
    const std::vector<NetworkBehaviour*>& behaviours() const { return behaviours_; }
    NetworkBehaviour* behaviour(size_t index) const {
        return index < behaviours_.size() ? behaviours_[index] : nullptr;
    }

    void OnDestroy() override;

private:
    friend class NetworkManager;
    void CollectBehaviours();

    uint32_t netId_ = 0;
    std::string templateId_;
    bool isServer_ = false;
    bool isClient_ = false;
    bool isOwned_ = false;
    bool isLocalPlayer_ = false;
    NetworkConnection* owner_ = nullptr;
    Ref<NetworkManager> manager_;
    std::vector<NetworkBehaviour*> behaviours_;
};

}  // namespace engine::net
