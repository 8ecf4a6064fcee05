// SPDX-License-Identifier: MIT
#pragma once
// The messages of the networking layer, each with its fields in wire order.
// A packet is one message: its 16-bit id (little-endian, see WireId.h), then
// its record (see Serializer.h for the encodings):
//
//   varuint   the variable-length unsigned form
//   varuint32 the same, at most 2^32 - 1
//   bytes     varuint count plus one (0 for none), then the bytes
//   string    uint16 UTF-8 length plus one (0 for none), then the bytes
//
// Channel 0 is reliable and ordered, channel 1 unreliable; every message
// below travels on channel 0 unless its comment says otherwise. A packet on
// channel 0 holds up to kMaxReliablePacketBytes (16 MiB), one on channel 1 up
// to kMaxUnreliablePacketBytes (8 MiB); see TransportEvent.h. A receiver
// refuses a record whose decoding would allocate more than kMaxDecodedBytes
// (64 MiB, RecordLimits.h) as malformed.
//
// Changes:
//   1  handshake ids; Ready, AddPlayer, Spawn, Unspawn, Call, Sync.
//   2  Batch: the messages of one frame and channel for one connection in
//      one packet; a packet with one plain message stays valid.
//   3  reliable packets up to 16 MiB (were 8 MiB like unreliable ones), so the
//      largest listings travel in one message; decoding is bounded by the
//      memory a record takes. No message's wire form changed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/net/Message.h"
#include "engine/net/Serializer.h"

namespace engine::net {

// ---------------------------------------------------------------------------
// Handshake. Its records belong to the application's authenticator, which
// defines and registers them; the layer lets these two ids through before a
// connection is authenticated.
//
// AuthRequestMessage (client to server)
//   uint16  id of "Velmara3D.Multiplayer.VelmaraNetworkAuthenticator+AuthRequestMessage"
//   record  AuthUsername: the account record (presence byte 0 for a visitor,
//           else 1, then userName, userId, avatarPath as strings)
//   string  ClientVersion
//
// AuthResponseMessage (server to client)
//   uint16  id of "Velmara3D.Multiplayer.VelmaraNetworkAuthenticator+AuthResponseMessage"
//   byte    code (100 accepted, 128 version not supported, 200 account already present)
//   string  message
// ---------------------------------------------------------------------------
inline constexpr std::string_view kAuthRequestTypeName =
    "Velmara3D.Multiplayer.VelmaraNetworkAuthenticator+AuthRequestMessage";
inline constexpr std::string_view kAuthResponseTypeName =
    "Velmara3D.Multiplayer.VelmaraNetworkAuthenticator+AuthResponseMessage";
inline constexpr uint16_t kAuthRequestId = MessageWireId(kAuthRequestTypeName);
inline constexpr uint16_t kAuthResponseId = MessageWireId(kAuthResponseTypeName);

// ReadyMessage (client to server, after the handshake and the scene load)
//   (no fields)
// The client wants to observe the networked objects; the server answers
// with a SpawnMessage for every object it has spawned.
struct ReadyMessage {
    static constexpr std::string_view kTypeName = "engine.net.ReadyMessage";
    bool operator==(const ReadyMessage&) const = default;
};

// AddPlayerMessage (client to server, after ReadyMessage)
//   (no fields)
// The client asks for its player object; the server spawns it with the
// client as owner.
struct AddPlayerMessage {
    static constexpr std::string_view kTypeName = "engine.net.AddPlayerMessage";
    bool operator==(const AddPlayerMessage&) const = default;
};

// SpawnMessage (server to client)
//   varuint32  netId          network id of the object, never 0
//   varuint    sceneId        id of a scene-placed object, 0 when spawned from a template
//   string     templateId     template to build from; empty for a scene-placed object
//   bool       isOwner        the receiving connection owns the object
//   bool       isLocalPlayer  the object is the receiving connection's player
//   3 floats   position       local position, metres
//   4 floats   rotation       local rotation x, y, z, w
//   3 floats   scale          local scale
//   bytes      payload        the full state of every networked component, in index order
struct SpawnMessage {
    static constexpr std::string_view kTypeName = "engine.net.SpawnMessage";
    uint32_t netId = 0;
    uint64_t sceneId = 0;
    std::string templateId;
    bool isOwner = false;
    bool isLocalPlayer = false;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
    std::vector<uint8_t> payload;
    bool operator==(const SpawnMessage&) const = default;
};

// UnspawnMessage (server to client)
//   varuint32  netId  the object to remove
struct UnspawnMessage {
    static constexpr std::string_view kTypeName = "engine.net.UnspawnMessage";
    uint32_t netId = 0;
    bool operator==(const UnspawnMessage&) const = default;
};

// CallMessage (either way: a command from a client, a client call or a
// targeted call from the server; the channel is the call's own)
//   varuint32  netId           target object
//   byte       componentIndex  networked component on that object
//   uint16     callId          low 16 bits of the hash of the call's signature text
//   bytes      payload         the arguments in parameter order; a command's
//                              sender connection and a targeted call's target
//                              connection are not written
struct CallMessage {
    static constexpr std::string_view kTypeName = "engine.net.CallMessage";
    uint32_t netId = 0;
    uint8_t componentIndex = 0;
    uint16_t callId = 0;
    std::vector<uint8_t> payload;
    bool operator==(const CallMessage&) const = default;
};

// SyncMessage (server to client; owner to server for values the owner writes)
//   varuint32  netId    the object whose synced values changed
//   bytes      payload  per changed component: its index and its changes, as
//                       framed by the networked-object layer
struct SyncMessage {
    static constexpr std::string_view kTypeName = "engine.net.SyncMessage";
    uint32_t netId = 0;
    std::vector<uint8_t> payload;
    bool operator==(const SyncMessage&) const = default;
};

// BatchMessage (either way, either channel)
//   then, until the end of the packet:
//   bytes  one whole message: its id and its record; a batch holds no batch
// The networked-object layer packs what one connection sends in one frame on
// one channel into one batch (NetworkConnection.h bounds its size); the
// receiver handles the messages in order, each as if it had come alone, the
// rules before authentication included. A batch that does not parse is
// dropped from the first entry that does not. Not a record of its own: the
// layer writes and reads it in place.
inline constexpr std::string_view kBatchTypeName = "engine.net.BatchMessage";
inline constexpr uint16_t kBatchId = MessageWireId(kBatchTypeName);

// The full type names of every message above, handshake included, for
// registration and the check that no two share an id.
inline constexpr std::string_view kLayerMessageTypeNames[] = {
    kAuthRequestTypeName,        kAuthResponseTypeName,   ReadyMessage::kTypeName,
    AddPlayerMessage::kTypeName, SpawnMessage::kTypeName, UnspawnMessage::kTypeName,
    CallMessage::kTypeName,      SyncMessage::kTypeName,  kBatchTypeName,
};

// ---------------------------------------------------------------------------
// Codecs of the messages above.

template <>
struct Serializer<ReadyMessage> {
    static constexpr size_t kMinSize = 0;
    static void Write(RecordWriter&, const ReadyMessage&) {}
    static bool Read(RecordReader& r, ReadyMessage&) { return r.Ok(); }
};

template <>
struct Serializer<AddPlayerMessage> {
    static constexpr size_t kMinSize = 0;
    static void Write(RecordWriter&, const AddPlayerMessage&) {}
    static bool Read(RecordReader& r, AddPlayerMessage&) { return r.Ok(); }
};

template <>
struct Serializer<SpawnMessage> {
    static void Write(RecordWriter& w, const SpawnMessage& m) {
        WriteFields(w, m.netId, m.sceneId, m.templateId, m.isOwner, m.isLocalPlayer, m.position,
                    m.rotation, m.scale, m.payload);
    }
    static bool Read(RecordReader& r, SpawnMessage& m) {
        return ReadFields(r, m.netId, m.sceneId, m.templateId, m.isOwner, m.isLocalPlayer,
                          m.position, m.rotation, m.scale, m.payload);
    }
};

template <>
struct Serializer<UnspawnMessage> {
    static void Write(RecordWriter& w, const UnspawnMessage& m) { WriteFields(w, m.netId); }
    static bool Read(RecordReader& r, UnspawnMessage& m) { return ReadFields(r, m.netId); }
};

template <>
struct Serializer<CallMessage> {
    static void Write(RecordWriter& w, const CallMessage& m) {
        WriteFields(w, m.netId, m.componentIndex, m.callId, m.payload);
    }
    static bool Read(RecordReader& r, CallMessage& m) {
        return ReadFields(r, m.netId, m.componentIndex, m.callId, m.payload);
    }
};

template <>
struct Serializer<SyncMessage> {
    static void Write(RecordWriter& w, const SyncMessage& m) { WriteFields(w, m.netId, m.payload); }
    static bool Read(RecordReader& r, SyncMessage& m) { return ReadFields(r, m.netId, m.payload); }
};

}  // namespace engine::net
