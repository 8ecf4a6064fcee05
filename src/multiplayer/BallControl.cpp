// SPDX-License-Identifier: MIT
#include "src/multiplayer/BallControl.h"

#include "engine/input/InputRuntimeSystem.h"

namespace Velmara3D::Multiplayer {

// Pushes the body from the input axes at each fixed step; Start first fills an unset reference
// from the same object, and without a body or ownership no force is added.
void BallControl::Start() {
    if (!rigidbody) rigidbody = engine::Ref<engine::physics::Rigidbody>(GetComponent<engine::physics::Rigidbody>());
}

void BallControl::FixedUpdate() {
    engine::physics::Rigidbody* body = rigidbody.get();
    if (!body || !isOwned()) return;
    const auto& input = engine::input::Input(runtime());
    body->AddForce({input.LegacyAxis("Horizontal"), 0, input.LegacyAxis("Vertical")});
}

}  // namespace Velmara3D::Multiplayer
