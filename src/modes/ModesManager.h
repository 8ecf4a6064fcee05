// SPDX-License-Identifier: MIT
#pragma once
// The stack of modes of one player, on the player's networked object. The
// server keeps the path of mode objects (root first) in `ModePath` and alone
// writes it; the owner enters, leaves and removes modes through commands and
// re-wires the whole path from the array each spawn callback carries.
// Main thread only.

#include <any>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/replication/NetObjectRef.h"
#include "engine/replication/NetworkBehaviour.h"
#include "src/accounts/UserAccount.h"
#include "src/modes/Mode.h"

namespace Velmara3D::Modes {

class ModesManager : public engine::net::NetworkBehaviour {
public:
    using UserAccount = AccountManagement::UserAccount;
    using PathArray = std::optional<std::vector<engine::net::NetObjectRef>>;

    // Most modes one player's path may hold; the server refuses spawns beyond it. The deepest
    // path the modes build is four (overview, person view, a child, its child).
    static constexpr size_t kMaxModePathLength = 16;

    static inline const engine::net::RemoteCall<std::string> kServerSpawnShadowPlayer{
        "System.Void Velmara3D.Modes.ModesManager::ServerSpawnShadowPlayer(System.String)",
        engine::net::CallKind::Command};
    static inline const engine::net::RemoteCall<int32_t> kUnspawnMode{
        "System.Void Velmara3D.Modes.ModesManager::UnspawnMode(System.Int32)", engine::net::CallKind::Command};
    static inline const engine::net::RemoteCall<int32_t> kUnspawnModeTo{
        "System.Void Velmara3D.Modes.ModesManager::UnspawnModeTo(System.Int32)", engine::net::CallKind::Command};
    static inline const engine::net::RemoteCall<> kUnspawnAllModes{
        "System.Void Velmara3D.Modes.ModesManager::UnspawnAllModes()", engine::net::CallKind::Command};
    static inline const engine::net::RemoteCall<PathArray> kClientSpawnShadowPlayerCallback{
        "System.Void Velmara3D.Modes.ModesManager::ClientSpawnShadowPlayerCallback(engine.Object[])",
        engine::net::CallKind::ClientRpc};
    static inline const engine::net::RemoteCall<PathArray> kUnspawnModeCallback{
        "System.Void Velmara3D.Modes.ModesManager::UnspawnModeCallback(engine.Object[])",
        engine::net::CallKind::ClientRpc};
    static inline const engine::net::RemoteCall<int32_t> kUnspawnModeToCallback{
        "System.Void Velmara3D.Modes.ModesManager::UnspawnModeToCallback(System.Int32)",
        engine::net::CallKind::ClientRpc};
    static inline const engine::net::RemoteCall<> kUnspawnAllModesCallback{
        "System.Void Velmara3D.Modes.ModesManager::UnspawnAllModesCallback()", engine::net::CallKind::ClientRpc};

    // A mode template: the id a mode is entered by and the object template it is built from.
    struct ModeTemplate {
        std::string modeId;
        std::string templateId;
    };

    // Raised on the owner after every spawn callback.
    static inline engine::Event<> OnLocalModesManagerInitiated;
    // A player state waiting for the next local player: played back at its
    // start in place of the initial mode (set by the connect road).
    static inline std::optional<std::string> pendingPlayerState;

    ModesManager();

    std::vector<engine::Ref<engine::Object>> localModePath;
    std::vector<ModeTemplate> modeTemplates;
    std::string initialMode;
    engine::Event<> onCurrentModeChanged;
    engine::Event<Mode*> onModeLoaded;
    engine::net::SyncVar<std::optional<UserAccount>> userAccount;
    engine::net::SyncList<engine::net::NetObjectRef> ModePath;
    ModeParameter _localParameter;

    // The local player's manager, or null.
    static ModesManager* Instance();

    Mode* CurrentMode() const;
    Mode* RootMode() const;
    Mode* SubRootMode() const;
    // The mode of path entry `i`, or null.
    Mode* ModeAt(size_t i) const;

    void GotoMode(const std::string& mode, ModeParameter parameter = {});
    void GoBack();
    void GoBackToMode(int index);
    void DestroyAllModes();
    void GotoModeAsInitial(const std::string& mode, ModeParameter parameter = {});
    void InitMode() { GotoMode(initialMode, {}); }

    // The player state (see PlayerState.cpp): the path as JSON text, and its playback.
    std::string SerializePlayerState();
    // Sends the spawn of every saved mode that a template knows; returns how many (0 also
    // for a manager that is not the local player's). Throws on text that is not a JSON array.
    size_t DeserializePlayerState(const std::string& serializedState);

    // Server: the player's account, set when the player is added.
    void SetNetworkuserAccount(const std::optional<UserAccount>& account) { userAccount = account; }

    void OnStartLocalPlayer() override;
    void OnStopClient() override;
    void OnDestroy() override;

private:
    const ModeTemplate* FindTemplate(const std::string& modeId) const;
    Mode* Resolve(const engine::net::NetObjectRef& ref) const;
    std::vector<Mode*> ResolveAll(const PathArray& g) const;
    static std::vector<engine::net::NetObjectRef> ToArray(const engine::net::SyncList<engine::net::NetObjectRef>& l);
    void SetLocalPath(const PathArray& g);
    void DestroyEntry(size_t i);

    // server bodies
    void ServerSpawnShadowPlayer(const std::string& modeId);
    void UnspawnMode(int32_t index);
    void UnspawnModeTo(int32_t index);
    void UnspawnAllModes();
    // client bodies
    void ClientSpawnShadowPlayerCallback(const PathArray& g);
    void WirePath(const std::vector<Mode*>& modes);
    void UnspawnModeCallback(const PathArray& g);
    void UnspawnModeToCallback(int32_t index);
    void UnspawnAllModesCallback();

    void ForgetLocal();

    engine::Subscription pathChanged_;
    // States of a playback, oldest first; a spawned mode takes the first one saved under its
    // own mode id, so a spawn that fails or another mode entered meanwhile takes none.
    struct PendingModeState {
        std::string modeId;
        std::optional<std::string> state;
    };
    std::deque<PendingModeState> pendingModeStates_;
};

// Function bar access for the mode stack.
void RegisterFunctionGroup(const std::shared_ptr<UI::FunctionGroup>& group);
void RemoveFunctionGroup(const std::shared_ptr<UI::FunctionGroup>& group);

}  // namespace Velmara3D::Modes
