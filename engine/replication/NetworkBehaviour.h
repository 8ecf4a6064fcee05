// SPDX-License-Identifier: MIT
#pragma once
// Base of every component that takes part in replication: it knows its
// networked object and connection state, owns synced values, and declares and
// sends remote calls.
//
//   class Door : public engine::net::NetworkBehaviour {
//   public:
//       static inline const engine::net::RemoteCall<bool> kSetOpen{"...::CmdSetOpen(System.Boolean)",
//                                                                   engine::net::CallKind::Command, false};
//       Door() { RegisterSync(open); RegisterCall(kSetOpen, &Door::ServerSetOpen); }
//       engine::net::SyncVar<bool> open;
//       void Toggle() { SendCommand(kSetOpen, !*open); }
//   private:
//       void ServerSetOpen(bool v) { open = v; }
//   };
//
// A handler may take the sender's connection as its first parameter
// (`void F(NetworkConnection* sender, Args...)`). A call sent on the wrong
// side, or that arrives on the wrong side, is dropped with a log line.
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/replication/NetworkConnection.h"
#include "engine/replication/RemoteCall.h"
#include "engine/replication/SyncState.h"

namespace engine::net {

class NetworkIdentity;
class NetworkManager;

class NetworkBehaviour : public Component {
public:
    NetworkIdentity* identity() const;
    bool isServer() const;
    bool isClient() const;
    // The local client owns this object (its player or an object spawned for it).
    bool isOwned() const;
    bool isLocalPlayer() const;
    uint32_t netId() const;
    // Server: the owning connection, or null.
    NetworkConnection* connectionToClient() const;
    uint8_t componentIndex() const { return componentIndex_; }

    // Replication callbacks, after the object is spawned on that side.
    virtual void OnStartServer() {}
    virtual void OnStopServer() {}
    virtual void OnStartClient() {}
    virtual void OnStopClient() {}
    virtual void OnStartAuthority() {}
    virtual void OnStartLocalPlayer() {}

    // ---- synced state (called by the layer)
    bool AnySyncDirty() const;
    void WriteSyncFull(RecordWriter& w) const;
    void WriteSyncDelta(RecordWriter& w) const;
    bool ReadSyncFull(RecordReader& r);
    bool ReadSyncDelta(RecordReader& r);
    void ClearSyncChanges();
    size_t syncCount() const { return syncs_.size(); }

    // ---- calls (called by the layer)
    struct CallEntry {
        CallInfo info;
        std::function<bool(RecordReader&, NetworkConnection*)> invoke;  // false: arguments did not decode
    };
    const CallEntry* FindCall(uint16_t id) const;

protected:
    void RegisterSync(SyncObject& s) { syncs_.push_back(&s); }

    template <class T, class... Args, class... HArgs>
    void RegisterCall(const RemoteCall<Args...>& call, void (T::*fn)(HArgs...)) {
        T* self = static_cast<T*>(this);
        constexpr bool withSender =
            sizeof...(HArgs) == sizeof...(Args) + 1 &&
            std::is_same_v<std::tuple_element_t<0, std::tuple<HArgs..., void>>, NetworkConnection*>;
        AddCall(call.info, [self, fn](RecordReader& r, NetworkConnection* sender) {
            std::tuple<std::decay_t<Args>...> args;
            bool ok = std::apply([&r](auto&... a) { return ReadFields(r, a...); }, args);
            if (!ok || !r.Ok() || !r.AtEnd()) return false;
            std::apply(
                [&](auto&... a) {
                    if constexpr (withSender)
                        (self->*fn)(sender, a...);
                    else
                        (self->*fn)(a...);
                },
                args);
            return true;
        });
    }

    // Client to server. Logs and returns false on the server side alone, when
    // the object is not spawned, or when the client is not connected.
    template <class... Args>
    bool SendCommand(const RemoteCall<Args...>& call, const std::type_identity_t<Args>&... args) {
        return SendCall(call.info, nullptr, Encode<Args...>(args...));
    }
    // Server to every ready client (the owner included).
    template <class... Args>
    bool SendClientRpc(const RemoteCall<Args...>& call, const std::type_identity_t<Args>&... args) {
        return SendCall(call.info, nullptr, Encode<Args...>(args...));
    }
    // Server to one connection.
    template <class... Args>
    bool SendTargetRpc(NetworkConnection* target, const RemoteCall<Args...>& call,
                       const std::type_identity_t<Args>&... args) {
        return SendCall(call.info, target, Encode<Args...>(args...));
    }

private:
    friend class NetworkIdentity;
    // The arguments' record, or none when one cannot be written (too long).
    template <class... Args>
    static std::optional<std::vector<uint8_t>> Encode(const Args&... args) {
        RecordWriter w;
        WriteFields(w, args...);
        if (!w.Ok()) return std::nullopt;
        return w.Take();
    }
    void AddCall(const CallInfo& info, std::function<bool(RecordReader&, NetworkConnection*)> fn);
    bool SendCall(const CallInfo& info, NetworkConnection* target, std::optional<std::vector<uint8_t>> payload);

    std::vector<SyncObject*> syncs_;
    std::unordered_map<uint16_t, CallEntry> calls_;
    uint8_t componentIndex_ = 0;
};

}  // namespace engine::net
