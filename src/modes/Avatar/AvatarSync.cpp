// SPDX-License-Identifier: MIT
#include "src/modes/Avatar/AvatarSync.h"

#include "engine/core/Log.h"
#include "engine/replication/NetworkIdentity.h"
#include "src/modes/Avatar/AvatarManager.h"

namespace Velmara3D::Modes::PersonViewMode {

AvatarSync::AvatarSync() {
    RegisterSync(avatarStateInfo);
    RegisterCall(kSetAvatarState, &AvatarSync::ServerSetAvatarStateInfo);
}

void AvatarSync::SetAvatarStateInfo(AvatarCustomization::AvatarStatePtr info) {
    if (info == own_) return;
    own_ = info;
    if (isServer() || !identity() || !identity()->spawned())
        avatarStateInfo = own_;
    else
        SendCommand(kSetAvatarState, own_);
}

void AvatarSync::ServerSetAvatarStateInfo(const AvatarCustomization::AvatarStatePtr& info) {
    // The reader already refused more than kMaxAvatarModels states; a copy
    // keeps the server's object apart from anything the handler was given.
    avatarStateInfo = info ? std::make_shared<AvatarCustomization::AvatarStateInfo>(*info) : nullptr;
}

void AvatarSync::Update() {
    const bool owner = isOwned() || (!identity() || !identity()->spawned());
    if (owner && AvatarManager::Instance) SetAvatarStateInfo(AvatarManager::Instance->CurrentAvatarInfo());
    auto* c = controller.get();
    if (!c) return;
    c->stateInfo = owner && own_ ? own_ : *avatarStateInfo;
}

}  // namespace Velmara3D::Modes::PersonViewMode
