// SPDX-License-Identifier: MIT
#pragma once
// A reference to a networked object as it crosses the network: the network id
// of its NetworkIdentity in 4 bytes, 0 for none. A receiver resolves it with
// Resolve(); an id this peer has not spawned resolves to none.

#include <cstdint>

#include "engine/net/Serializer.h"

namespace engine {
class Object;
}

namespace engine::net {

class NetworkManager;

struct NetObjectRef {
    uint32_t netId = 0;
    bool operator==(const NetObjectRef&) const = default;

    // The reference of `o`; 0 (with a warning) for an object without a
    // spawned NetworkIdentity.
    static NetObjectRef Of(const Object* o);
    // The object this peer knows under the id, or null.
    Object* Resolve(const NetworkManager* manager) const;
};

template <>
struct Serializer<NetObjectRef> {
    static constexpr size_t kMinSize = 4;
    static void Write(RecordWriter& w, const NetObjectRef& v) { w.WriteFixedUInt32(v.netId); }
    static bool Read(RecordReader& r, NetObjectRef& v) {
        auto id = r.ReadFixedUInt32();
        if (!id) return false;
        v.netId = *id;
        return true;
    }
};

}  // namespace engine::net
