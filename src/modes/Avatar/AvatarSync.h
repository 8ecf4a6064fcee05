// SPDX-License-Identifier: MIT
#pragma once
// The person's avatar state on every peer. The owner hands its current
// choice every frame (from AvatarManager when there is one); a choice that
// is a different object goes to the server as a command only the owner's
// connection may send, the server keeps it in `avatarStateInfo` and it
// reaches every peer and late joiners. Every frame `controller` shows the
// state: the owner's own choice on its peer, the synced one elsewhere.
// Sits on the person view object. Main thread only.

#include "engine/core/Ref.h"
#include "engine/replication/NetworkBehaviour.h"
#include "src/modes/Avatar/AvatarController.h"

namespace Velmara3D::Modes::PersonViewMode {

class AvatarSync : public engine::net::NetworkBehaviour {
  public:
    static inline const engine::net::RemoteCall<AvatarCustomization::AvatarStatePtr> kSetAvatarState{
        "System.Void Velmara3D.Modes.PersonViewMode.AvatarSync::CmdSetAvatarStateInfo("
        "Velmara3D.Modes.PersonViewMode.AvatarCustomization.AvatarStateInfo)",
        engine::net::CallKind::Command};

    AvatarSync();

    engine::net::SyncVar<AvatarCustomization::AvatarStatePtr> avatarStateInfo;
    engine::Ref<AvatarCustomization::AvatarController> controller;

    // The owner's setter: a different object than the last one is published.
    void SetAvatarStateInfo(AvatarCustomization::AvatarStatePtr info);

    void Update() override;

  private:
    void ServerSetAvatarStateInfo(const AvatarCustomization::AvatarStatePtr& info);
    AvatarCustomization::AvatarStatePtr own_;
};

}  // namespace Velmara3D::Modes::PersonViewMode
