// SPDX-License-Identifier: MIT
#pragma once
// Preset teleport points of a walking character (a preview tool): moves the
// character to one of the points with its movement and collider switched off
// for the jump, so that nothing of the old place carries over. Main thread
// only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Velmara3D::PreviewVersion {

class Teleport : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Object>> positions;
    // The character (its locomotion and capsule collider are on it).
    engine::Ref<engine::Object> target;

    // Copies positions[i]'s local position and rotation to the target. An
    // index outside the points is the caller's error: logged, nothing moves.
    void TeleportTo(int i);
};

}  // namespace Velmara3D::PreviewVersion
