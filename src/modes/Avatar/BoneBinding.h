// SPDX-License-Identifier: MIT
#pragma once
// Marks a piece of a clothing item that moves with one bone of the body's
// skeleton (a trouser leg with the thigh, a sleeve with the upper arm). When
// the item is put on, AvatarCustomization moves the piece under the bone of
// that name below its `boneRoot`, keeping the piece's local pose, which is
// therefore authored in the bone's space. Plain data; main thread only.

#include <string>

#include "engine/core/Component.h"

namespace Velmara3D::Modes::PersonViewMode::AvatarCustomization {

class BoneBinding : public engine::Component {
  public:
    std::string bone;
};

}  // namespace Velmara3D::Modes::PersonViewMode::AvatarCustomization
