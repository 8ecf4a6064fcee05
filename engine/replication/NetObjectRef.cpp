// SPDX-License-Identifier: MIT
#include "engine/replication/NetObjectRef.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/replication/NetworkManager.h"

namespace engine::net {

NetObjectRef NetObjectRef::Of(const Object* o) {
    if (!o) return {};
    auto* id = o->GetComponent<NetworkIdentity>();
    // A component that exists but has no network id yet fails this test too, so a reference never
    // leaves as a live-looking one for an object no peer could find.
    if (!id || !id->spawned()) {
        Log::Warning("[NetObjectRef] \"" + o->name() + "\" is not a spawned networked object; sent as none.");
        return {};
    }
    return {id->netId()};
}

Object* NetObjectRef::Resolve(const NetworkManager* manager) const {
    // Zero is the value for none, so it returns before any lookup.
    if (netId == 0 || !manager) return nullptr;
    NetworkIdentity* id = manager->FindSpawned(netId);
    return id ? &id->object() : nullptr;
}

}  // namespace engine::net
