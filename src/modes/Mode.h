// SPDX-License-Identifier: MIT
#pragma once
// The base of every mode: a networked component on the root of a mode
// template. The server spawns a mode for its player; the owner's
// ModesManager wires the modes of the path together (current, active,
// input, tool buttons, visible parents). Other players' copies learn whose
// mode they are through the user-id sync. Main thread only.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/replication/NetworkBehaviour.h"
#include "src/ui/function_bar/FunctionGroup.h"
#include "src/ui/localization/LocalizedString.h"

namespace Velmara3D::Modes {

class ModesManager;

// The parameter handed to a mode when it is entered; empty for none.
using ModeParameter = std::any;

class Mode : public engine::net::NetworkBehaviour {
public:
    static inline const engine::net::RemoteCall<std::string> kClientSyncUserInfo{
        "System.Void Velmara3D.Modes.Mode::Client_SyncUserInfo(System.String)", engine::net::CallKind::ClientRpc};

    Mode();

    std::string modeId;
    UI::Basic::Localization::LocalizedString modeDisplayName;
    UI::Basic::Localization::LocalizedString modeDescription;
    std::shared_ptr<UI::FunctionGroup> modeFunctionGroup;
    engine::Ref<Mode> parentMode;
    bool showParentFunctionButton = false;
    bool isDependentToParent = false;
    bool isCurrentMode = false;
    bool isActive = false;
    engine::Ref<ModesManager> modesManager;
    bool useParentCamera = false;
    bool requireParentInput = false;
    bool useParentRaycastPrompt = false;
    std::vector<engine::Ref<engine::Component>> cameras;
    engine::Ref<engine::Object> playerObject;
    engine::Ref<engine::Object> nonPlayerObject;
    std::string belongingUserId;

    virtual void OnModeInitializedAsAnyPlayer(const ModeParameter& parameter) {}
    virtual void OnModeInitializedAsLocalPlayer(const ModeParameter& parameter) {}
    virtual void OnReactivate() {}
    virtual void OnDisableInput() = 0;
    virtual void OnEnableInput() = 0;
    virtual void OnModeDestroyed() {}
    // The mode's own state as JSON text; none when it has nothing to say.
    virtual std::optional<std::string> SerializeModeState() = 0;
    virtual bool HasPlayerSign() const { return false; }
    virtual engine::Vector3 PlayerSignWorldSpaceLocation() const { return {}; }
    virtual void DeserializeModeState(const std::optional<std::string>& state) = 0;

    // This mode is the local player's current mode.
    bool IsLastMode() const;
    // Leaves the current mode of the local player.
    void GoBack();

    void Start() override { ModeStart(); }
    void Update() override { SyncUserInfoStep(); }

protected:
    // The start step: name sign, owner-only part, cameras. Modes with their
    // own Start call it first.
    void ModeStart();
    // The user-id sync; every mode but the overview runs it each frame.
    void SyncUserInfoStep();

private:
    void Client_SyncUserInfo(const std::string& id);

    bool _hasFoundModesManager = false;
    std::string _lastSyncedUserId;
    // Carries the owner's id to players who join later.
    engine::net::SyncVar<std::string> syncedUserId_;
};

}  // namespace Velmara3D::Modes
