// SPDX-License-Identifier: MIT
#pragma once
// Gives the owner of an avatar its locomotion and its camera. On the peer that
// owns the avatar, the locomotion component is enabled and the avatar's camera
// becomes the current camera; on every other peer (other players' clients,
// the server) the camera's object is deactivated and the locomotion disabled,
// so only one peer moves and views each avatar. A networked component on the
// avatar object; the references are scene data and may be null. Main thread
// only.

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/replication/NetworkBehaviour.h"

namespace Velmara3D::Multiplayer {

class CharacterNetworkController : public engine::net::NetworkBehaviour {
  public:
    // The character controller's locomotion component.
    engine::Ref<engine::Component> characterLocomotionHandler;
    // The avatar's camera.
    engine::Ref<engine::render::Camera> viewCamera;
    // The mode the avatar belongs to; kept for other components, not read here.
    engine::Ref<engine::Component> baseMode;

    void Start() override;
    // Ownership that becomes known after the start hands the avatar over then.
    void OnStartAuthority() override;

  private:
    void Apply();
    bool started_ = false;
};

}  // namespace Velmara3D::Multiplayer
