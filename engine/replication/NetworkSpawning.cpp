// SPDX-License-Identifier: MIT
// Spawning, remote calls and synced state of the network manager.

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/replication/NetworkBehaviour.h"
#include "engine/replication/NetworkManager.h"
#include "engine/net/WireIdRegistry.h"

namespace engine::net {
namespace {
// "Name" of "System.Void Type::Name(Args)", for the log lines of misplaced calls.
std::string CallName(std::string_view signature) {
    // The name begins just past the first "::" and ends before the next parenthesis. Without "::"
    // it begins at the start of the text, and without a parenthesis it runs to the end, so
    // "System.Void A::Go(Int32)" gives "Go" and a plain "Go" stays "Go".
    size_t start = signature.find("::");
    start = start == std::string_view::npos ? 0 : start + 2;
    size_t end = signature.find('(', start);
    return std::string(signature.substr(start, end == std::string_view::npos ? end : end - start));
}

std::string Who(const NetworkIdentity& id) {
    return "\"" + id.object().name() + "\" (net id " + std::to_string(id.netId()) + ")";
}
}  // namespace

// An entry whose Ref has gone empty counts as not found, so the lookup falls through from the
// server's table to the client's and then to null.
NetworkIdentity* NetworkManager::FindSpawned(uint32_t netId) const {
    if (server_)
        if (auto it = server_->spawned.find(netId); it != server_->spawned.end() && it->second) return it->second.get();
    if (client_)
        if (auto it = client_->spawned.find(netId); it != client_->spawned.end() && it->second) return it->second.get();
    return nullptr;
}

std::vector<NetworkIdentity*> NetworkManager::spawnedObjects() const {
    std::vector<NetworkIdentity*> out;
    // The last branch is a temporary, so the whole conditional yields a copy of the chosen table,
    // kept alive by the const reference until the method returns. On a host the server's table
    // wins, which lists each shared object once.
    const auto& map = server_ ? server_->spawned : client_ ? client_->spawned : decltype(server_->spawned){};
    for (auto& [netId, ref] : map)
        if (ref) out.push_back(ref.get());
    return out;
}

SpawnMessage NetworkManager::MakeSpawnMessage(NetworkIdentity& id, const NetworkConnection& to) const {
    SpawnMessage m;
    m.netId = id.netId_;
    m.sceneId = id.sceneId;
    // A scene object already exists on the client, where HandleSpawn finds it by sceneId, so only
    // built objects carry a template name.
    m.templateId = id.sceneId ? std::string() : id.templateId_;
    m.isOwner = id.owner_ == &to;
    // Both flags depend on the receiver, so the message must be made anew for each connection. The
    // local player flag also needs `to.identity` to be set before the object is spawned.
    m.isLocalPlayer = m.isOwner && to.identity.get() == &id.object();
    Transform& t = id.transform();
    m.position = t.localPosition();
    m.rotation = t.localRotation();
    m.scale = t.localScale();
    // The payload is one byte block per behaviour, in behaviours_ order and without indices.
    // HandleSpawn reads the blocks back by position, so both sides must collect the same
    // behaviours in the same order.
    RecordWriter w;
    for (auto* b : id.behaviours_) {
        RecordWriter part;
        b->WriteSyncFull(part);
        w.WriteBytes(part.View());
    }
    m.payload = w.Take();
    return m;
}

bool NetworkManager::Spawn(Object* obj, NetworkConnection* owner) {
    if (!server_ || !obj) {
        Log::Warning("[NetworkManager.Spawn] only an active server can spawn objects.");
        return false;
    }
    auto* id = obj->GetComponent<NetworkIdentity>();
    if (!id) {
        Log::Error("[NetworkManager.Spawn] \"" + obj->name() + "\" has no NetworkIdentity.");
        return false;
    }
    // The call succeeds without touching the object, so an `owner` passed here does not replace
    // the one it was first spawned with.
    if (id->netId_ != 0) return true;  // spawned already
    // Numbering starts at 1 because 0 marks an identity that is not spawned.
    id->netId_ = server_->nextNetId++;
    // Peers build it from the template it came from, whatever its builder named it.
    if (id->sceneId == 0 && id->templateId_.empty())
        id->templateId_ = obj->templateId().empty() ? obj->name() : obj->templateId();
    id->manager_ = Ref<NetworkManager>(this);
    id->isServer_ = true;
    id->owner_ = owner;
    // The connection's `owned` set mirrors owner_; ResetIdentity takes the id out again.
    if (owner) owner->owned.insert(id->netId_);
    // This must come before the hooks and the spawn messages, as both walk behaviours_.
    id->CollectBehaviours();
    server_->spawned[id->netId_] = Ref<NetworkIdentity>(id);
    // The hooks run before any message is made, so synced values they set already travel in the
    // spawn payload.
    for (auto* b : id->behaviours_) b->OnStartServer();
    for (auto* c : serverConnections())
        if (c->isReady) c->Send(MakeSpawnMessage(*id, *c));
    for (auto* b : id->behaviours_) b->ClearSyncChanges();  // the spawn carried them
    return true;
}

bool NetworkManager::AddPlayerForConnection(NetworkConnection& conn, Object* player) {
    if (!player) return false;
    // Set before Spawn because MakeSpawnMessage compares it with the object to mark the local
    // player; it is taken back if the spawn fails.
    conn.identity = Ref<Object>(player);
    if (!Spawn(player, &conn)) {
        conn.identity.reset();
        return false;
    }
    return true;
}

void NetworkManager::Unspawn(Object* obj, bool destroy) {
    if (!server_ || !obj) return;
    auto* id = obj->GetComponent<NetworkIdentity>();
    if (!id || !id->isServer_ || id->netId_ == 0) return;
    // The clients are told first, while netId_ still holds the id; ResetIdentity sets it to 0.
    SendToReady(UnspawnMessage{id->netId_});
    for (auto* b : id->behaviours_) b->OnStopServer();
    // The host's own client is handled here directly. With its entry gone, the unspawn message
    // that the local connection delivers later finds nothing in HandleUnspawn, and OnStopClient
    // does not run a second time.
    if (client_ && client_->isHost) {
        client_->spawned.erase(id->netId_);
        for (auto* b : id->behaviours_) b->OnStopClient();
    }
    // Resetting before the destruction leaves netId_ at 0, so IdentityDestroyed does not send a
    // second unspawn message or repeat OnStopServer.
    ResetIdentity(*id);
    if (destroy) runtime().Destroy(obj);
}

// Returns an identity to the unspawned state on both sides. It erases from the spawned tables, so
// a caller walking one of them must work on a copy. The id is zeroed only after the tables and the
// owner's set have used it as their key.
void NetworkManager::ResetIdentity(NetworkIdentity& id) {
    if (server_) server_->spawned.erase(id.netId_);
    if (client_) client_->spawned.erase(id.netId_);
    if (id.owner_) id.owner_->owned.erase(id.netId_);
    id.netId_ = 0;
    id.isServer_ = id.isClient_ = id.isOwned_ = id.isLocalPlayer_ = false;
    id.owner_ = nullptr;
}

// Reached from NetworkIdentity::OnDestroy, for objects destroyed without a call to Unspawn. If the
// id is already 0, only the harmless reset remains; on a pure client nothing is sent and the
// object just leaves the table.
void NetworkManager::IdentityDestroyed(NetworkIdentity& id) {
    if (server_ && id.isServer_ && id.netId_ != 0) {
        SendToReady(UnspawnMessage{id.netId_});
        for (auto* b : id.behaviours_) b->OnStopServer();
    }
    ResetIdentity(id);
}

void NetworkManager::SpawnSceneObjects() {
    // Objects that already have a net id are skipped, so running this again spawns only the
    // remaining scene objects. They start without an owner.
    for (auto* id : runtime().FindObjectsOfType<NetworkIdentity>(true))
        if (id->sceneId != 0 && id->netId_ == 0) Spawn(&id->object());
}

void NetworkManager::SendSpawnedTo(NetworkConnection& conn) {
    std::vector<Ref<NetworkIdentity>> objs;
    for (auto& [netId, ref] : server_->spawned) objs.push_back(ref);
    // The table is unordered, so sorting by net id restores the order of spawning: ids 3, 1, 2 go
    // out as 1, 2, 3. Empty references sort as 0 and are skipped below.
    std::sort(objs.begin(), objs.end(), [](auto& a, auto& b) {
        return (a ? a->netId() : 0) < (b ? b->netId() : 0);
    });
    for (auto& ref : objs)
        if (auto* id = ref.get()) conn.Send(MakeSpawnMessage(*id, conn));
}

// Binds a net id to an object on this client, taken from the first source that applies: the
// server's own object on a host, an object already known by that id, a scene object with the same
// sceneId, or a new instance of a registered template. Then it applies the state, sets the flags
// and runs the start hooks.
void NetworkManager::HandleSpawn(const SpawnMessage& m) {
    if (!client_ || m.netId == 0) return;
    NetworkIdentity* id = nullptr;
    bool fresh = false;
    if (client_->isHost) {
        id = server_ ? FindSpawned(m.netId) : nullptr;  // the server's own object
    } else if (auto it = client_->spawned.find(m.netId); it != client_->spawned.end() && it->second) {
        id = it->second.get();
    } else if (m.sceneId != 0) {
        for (auto* cand : runtime().FindObjectsOfType<NetworkIdentity>(true))
            if (cand->sceneId == m.sceneId) id = cand;
        fresh = true;
    } else if (spawnable_.count(m.templateId)) {
        // Only templates named through RegisterSpawnable get this far, which limits what a server
        // can make the client build. A failed build or a template without an identity leaves `id`
        // null and is reported below.
        if (Object* o = runtime().Instantiate(m.templateId)) id = o->GetComponent<NetworkIdentity>();
        fresh = true;
    } else {
        Log::Warning("[NetworkManager] the server spawned \"" + m.templateId + "\", which is not spawnable here.");
        return;
    }
    if (!id) {
        Log::Warning("[NetworkManager] no object for spawned net id " + std::to_string(m.netId) + ".");
        return;
    }
    id->manager_ = Ref<NetworkManager>(this);
    // On a host the object already holds the server's live state, so the message must not
    // overwrite it.
    if (fresh || !client_->isHost) {
        id->netId_ = m.netId;
        id->templateId_ = m.templateId;
        id->transform().SetLocalPosition(m.position);
        id->transform().SetLocalRotation(m.rotation);
        id->transform().SetLocalScale(m.scale);
        id->CollectBehaviours();
        RecordReader r(m.payload);
        // Each behaviour has its own block, so malformed state in one is logged and the next is
        // still read from its proper start. A missing block ends the reading, but the spawn itself
        // goes on.
        for (auto* b : id->behaviours_) {
            auto bytes = r.ReadBytes();
            if (!bytes) break;
            RecordReader part(*bytes);
            if (!b->ReadSyncFull(part)) Log::Warning("[NetworkManager] malformed state for " + Who(*id) + ".");
        }
    }
    // A repeated spawn message for a known object refreshes its flags, and on a remote client its
    // state too, but must not run the start hooks again.
    bool wasClient = id->isClient_;
    id->isClient_ = true;
    id->isOwned_ = m.isOwner;
    id->isLocalPlayer_ = m.isLocalPlayer;
    client_->spawned[m.netId] = Ref<NetworkIdentity>(id);
    if (wasClient) return;
    // Flags and table entry are in place before the hooks run, so a hook can query ownership or
    // send a command, which SendCallFrom checks against isClient_ and isOwned_. The order is
    // client, authority, local player.
    for (auto* b : id->behaviours_) b->OnStartClient();
    if (id->isOwned_)
        for (auto* b : id->behaviours_) b->OnStartAuthority();
    if (id->isLocalPlayer_)
        for (auto* b : id->behaviours_) b->OnStartLocalPlayer();
}

void NetworkManager::HandleUnspawn(const UnspawnMessage& m) {
    if (!client_) return;
    auto it = client_->spawned.find(m.netId);
    if (it == client_->spawned.end()) return;
    // Copied out because erasing the entry invalidates `it`.
    Ref<NetworkIdentity> ref = it->second;
    client_->spawned.erase(it);
    NetworkIdentity* id = ref.get();
    if (!id) return;
    for (auto* b : id->behaviours_) b->OnStopClient();
    if (client_->isHost) return;  // the server side removes it
    bool sceneObject = id->sceneId != 0;
    ResetIdentity(*id);
    // A scene object stays in place, unspawned, so that a later spawn message can find it again by
    // its sceneId.
    if (!sceneObject) runtime().Destroy(&id->object());
}

void NetworkManager::DestroyClientObjects() {
    // ResetIdentity erases from client_->spawned, which would break a loop over that table, so the
    // loop runs over a copy. References also notice objects that a hook destroys on the way.
    std::vector<Ref<NetworkIdentity>> objs;
    for (auto& [netId, ref] : client_->spawned) objs.push_back(ref);
    for (auto& ref : objs)
        if (auto* id = ref.get()) {
            for (auto* b : id->behaviours_) b->OnStopClient();
            bool sceneObject = id->sceneId != 0;
            ResetIdentity(*id);
            if (!sceneObject) runtime().Destroy(&id->object());
        }
    client_->spawned.clear();
}

// ------------------------------------------------------------------ calls

void NetworkManager::HandleServerCall(NetworkConnection& conn, const CallMessage& m) {
    // The target is resolved in three steps: net id to identity, component index to behaviour,
    // call id to entry. A miss at any step leaves `call` null and is reported the same way.
    NetworkIdentity* id = nullptr;
    if (auto it = server_->spawned.find(m.netId); it != server_->spawned.end()) id = it->second.get();
    NetworkBehaviour* b = id ? id->behaviour(m.componentIndex) : nullptr;
    const NetworkBehaviour::CallEntry* call = b ? b->FindCall(m.callId) : nullptr;
    if (!call) {
        LogPeerFault(&conn, "[NetworkManager] dropped an unknown call " + std::to_string(m.callId) +
                                " on net id " + std::to_string(m.netId) + " from connection " +
                                std::to_string(conn.connectionId()) + ".");
        return;
    }
    // Only commands run on the server. The counter rises with every misplaced call, while the line
    // is written only as long as its previous value is below the limit.
    if (call->info.kind != CallKind::Command) {
        if (conn.loggedFaults++ < kLoggedFaultsPerConnection)
            Log::Error("RPC " + CallName(call->info.signature) + " called on server.");
        return;
    }
    // Ownership means that the sending connection is the very one stored at spawn. Commands with
    // requiresOwner false are open to other connections too.
    if (call->info.requiresOwner && id->owner_ != &conn) {
        LogPeerFault(&conn, "[NetworkManager] dropped the command \"" +
                                std::string(call->info.signature) + "\" from connection " +
                                std::to_string(conn.connectionId()) + ", which does not own " +
                                Who(*id) + ".");
        return;
    }
    RecordReader r(m.payload);
    // The handler decodes its arguments from the record and gets the sender as its connection;
    // false means that they did not decode.
    if (!call->invoke(r, &conn))
        LogPeerFault(&conn, "[NetworkManager] dropped the command \"" +
                                std::string(call->info.signature) + "\" from connection " +
                                std::to_string(conn.connectionId()) +
                                ": its arguments did not decode.");
}

void NetworkManager::HandleClientCall(const CallMessage& m) {
    NetworkIdentity* id = nullptr;
    if (auto it = client_->spawned.find(m.netId); it != client_->spawned.end()) id = it->second.get();
    NetworkBehaviour* b = id ? id->behaviour(m.componentIndex) : nullptr;
    const NetworkBehaviour::CallEntry* call = b ? b->FindCall(m.callId) : nullptr;
    if (!call) {
        Log::Warning("[NetworkManager] dropped an unknown call " + std::to_string(m.callId) + " on net id " +
                     std::to_string(m.netId) + " from the server.");
        return;
    }
    // Both RPC kinds may run here; only a command is on the wrong side.
    if (call->info.kind == CallKind::Command) {
        Log::Error("Command " + CallName(call->info.signature) + " called on client.");
        return;
    }
    RecordReader r(m.payload);
    if (!call->invoke(r, clientConnection()))
        Log::Warning("[NetworkManager] dropped the call \"" + std::string(call->info.signature) +
                     "\": its arguments did not decode.");
}

bool NetworkManager::SendCallFrom(NetworkIdentity& id, uint8_t index, const CallInfo& info, NetworkConnection* target,
                                  std::vector<uint8_t> payload) {
    CallMessage m{id.netId_, index, info.id(), std::move(payload)};
    switch (info.kind) {
        case CallKind::Command:
            // Leaving the switch by break leads to the shared warning at the end; the ownership
            // refusal has its own line and returns directly.
            if (!id.isClient_ || !isClientConnected()) break;
            if (info.requiresOwner && !id.isOwned_) {
                Log::Warning("[NetworkBehaviour] the command \"" + std::string(info.signature) +
                             "\" needs an object this client owns: " + Who(id) + ".");
                return false;
            }
            return SendToServer(m, info.channel);
        case CallKind::ClientRpc:
            if (!id.isServer_ || !server_) break;
            // True means the call was handed to SendToReady, even if no connection is ready to
            // receive it.
            SendToReady(m, info.channel);
            return true;
        case CallKind::TargetRpc:
            if (!id.isServer_ || !server_ || !target) break;
            return target->Send(m, info.channel);
    }
    Log::Warning("[NetworkBehaviour] the " + std::string(CallKindName(info.kind)) + " \"" + std::string(info.signature) +
                 "\" cannot be sent from this side for " + Who(id) + ".");
    return false;
}

// ------------------------------------------------------------------ synced state

void NetworkManager::FlushSync() {
    if (!server_) return;
    for (auto& [netId, ref] : server_->spawned) {
        NetworkIdentity* id = ref.get();
        if (!id) continue;
        RecordWriter w;
        bool any = false;
        // Only changed behaviours are written, so unlike the spawn payload each block is preceded
        // by its component index. With behaviours 0 and 2 dirty out of three, the payload is 0,
        // block, 2, block.
        for (auto* b : id->behaviours_) {
            if (!b->AnySyncDirty()) continue;
            any = true;
            RecordWriter part;
            b->WriteSyncDelta(part);
            w.WriteByte(b->componentIndex());
            w.WriteBytes(part.View());
            // The changes are cleared even if no client is ready; one that becomes ready later
            // gets full values through its spawn messages.
            b->ClearSyncChanges();
        }
        if (!any) continue;
        // Deltas are the same for every receiver, so the message is encoded once and the bytes are
        // shared.
        auto packet = EncodeMessage(SyncMessage{netId, w.Take()});
        if (!packet) continue;
        for (auto* c : serverConnections())
            if (c->isReady && !c->isLocal()) c->SendRaw(*packet, Channel::Reliable);
    }
}

void NetworkManager::HandleSync(const SyncMessage& m) {
    if (!client_ || client_->isHost) return;  // a host's client shares the server's objects
    auto it = client_->spawned.find(m.netId);
    NetworkIdentity* id = it == client_->spawned.end() ? nullptr : it->second.get();
    if (!id) return;
    RecordReader r(m.payload);
    // Reads pairs of index and block until the payload ends. A cut-off pair ends the loop, and a
    // bad index or block abandons the rest, while blocks read before it stay applied.
    while (r.Ok() && !r.AtEnd()) {
        auto index = r.ReadByte();
        auto bytes = r.ReadBytes();
        if (!index || !bytes) break;
        NetworkBehaviour* b = id->behaviour(*index);
        RecordReader part(*bytes);
        if (!b || !b->ReadSyncDelta(part)) {
            Log::Warning("[NetworkManager] malformed synced state for " + Who(*id) + ".");
            return;
        }
    }
}

// ------------------------------------------------------------------ identity and behaviour

void NetworkIdentity::CollectBehaviours() {
    // A behaviour's position in this list is its address in calls and sync messages, so server and
    // client copies of an object must have the same behaviours in the same order.
    behaviours_ = object().GetComponentsInChildren<NetworkBehaviour>(true);
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->componentIndex_ = static_cast<uint8_t>(i);
}

void NetworkIdentity::OnDestroy() {
    // An identity without a live manager has no table to leave, so nothing happens.
    if (auto* m = manager_.get()) m->IdentityDestroyed(*this);
}

// Searches upwards because a behaviour may sit on a child of the object that carries the identity,
// matching the downward search in CollectBehaviours. The accessors below return false, 0 or null
// when there is no identity.
NetworkIdentity* NetworkBehaviour::identity() const { return object().GetComponentInParent<NetworkIdentity>(true); }
bool NetworkBehaviour::isServer() const {
    auto* i = identity();
    return i && i->isServer();
}
bool NetworkBehaviour::isClient() const {
    auto* i = identity();
    return i && i->isClient();
}
bool NetworkBehaviour::isOwned() const {
    auto* i = identity();
    return i && i->isOwned();
}
bool NetworkBehaviour::isLocalPlayer() const {
    auto* i = identity();
    return i && i->isLocalPlayer();
}
uint32_t NetworkBehaviour::netId() const {
    auto* i = identity();
    return i ? i->netId() : 0;
}
NetworkConnection* NetworkBehaviour::connectionToClient() const {
    auto* i = identity();
    return i ? i->connectionToClient() : nullptr;
}

bool NetworkBehaviour::AnySyncDirty() const {
    for (auto* s : syncs_)
        if (s->dirty()) return true;
    return false;
}

// Writes every value in syncs_ order with no mask; ReadSyncFull depends on the same order and
// count.
void NetworkBehaviour::WriteSyncFull(RecordWriter& w) const {
    for (auto* s : syncs_) s->WriteFull(w);
}

void NetworkBehaviour::WriteSyncDelta(RecordWriter& w) const {
    uint64_t mask = 0;
    // Bit i stands for syncs_[i]. With values 0 and 2 changed the mask is 1 + 4 = 5, followed by
    // the deltas of 0 and 2. The bound of 64 keeps the shift within the width of the mask.
    for (size_t i = 0; i < syncs_.size() && i < 64; ++i)
        if (syncs_[i]->dirty()) mask |= uint64_t{1} << i;
    w.WriteVarUInt(mask);
    for (size_t i = 0; i < syncs_.size() && i < 64; ++i)
        if (mask & (uint64_t{1} << i)) syncs_[i]->WriteDelta(w);
}

bool NetworkBehaviour::ReadSyncFull(RecordReader& r) {
    for (auto* s : syncs_)
        if (!s->ReadFull(r)) return false;
    return r.Ok();
}

bool NetworkBehaviour::ReadSyncDelta(RecordReader& r) {
    auto mask = r.ReadVarUInt();
    if (!mask) return false;
    for (size_t i = 0; i < 64; ++i) {
        if (!(*mask & (uint64_t{1} << i))) continue;
        // A bit past this behaviour's values means the sides disagree about its layout. With three
        // values and mask 9, value 0 is read and applied, then bit 3 fails the record.
        if (i >= syncs_.size()) return r.Fail(RecordError::ValueOutOfRange);
        if (!syncs_[i]->ReadDelta(r)) return false;
    }
    return r.Ok();
}

void NetworkBehaviour::ClearSyncChanges() {
    for (auto* s : syncs_) s->ClearChanges();
}

const NetworkBehaviour::CallEntry* NetworkBehaviour::FindCall(uint16_t id) const {
    auto it = calls_.find(id);
    return it == calls_.end() ? nullptr : &it->second;
}

void NetworkBehaviour::AddCall(const CallInfo& info, std::function<bool(RecordReader&, NetworkConnection*)> fn) {
    // A second call with the id of another keeps that one's handler.
    WireIdRegistration r = ProgramWireIds().Register(WireIdKind::Call, info.signature);
    if (!r.ok) {
        Log::Error("[NetworkBehaviour] " + r.error);
        return;
    }
    // Keyed by info.id(), the same value SendCallFrom puts into the message, which is how FindCall
    // finds the handler on the receiving side.
    calls_[info.id()] = CallEntry{info, std::move(fn)};
}

bool NetworkBehaviour::SendCall(const CallInfo& info, NetworkConnection* target,
                                std::optional<std::vector<uint8_t>> payload) {
    NetworkIdentity* id = identity();
    NetworkManager* m = id ? id->manager() : nullptr;
    // The manager is set at spawn and stays after an unspawn, so the spawned check is needed as
    // well.
    if (!id || !m || !id->spawned()) {
        Log::Warning("[NetworkBehaviour] \"" + std::string(info.signature) + "\" on \"" + object().name() +
                     "\", which is not spawned.");
        return false;
    }
    // An empty optional means the arguments could not be encoded; an empty vector is a valid
    // payload.
    if (!payload) {
        Log::Warning("[NetworkBehaviour] the arguments of \"" + std::string(info.signature) + "\" cannot be written.");
        return false;
    }
    return m->SendCallFrom(*id, componentIndex_, info, target, std::move(*payload));
}

}  // namespace engine::net
