// SPDX-License-Identifier: MIT
#pragma once
// The people's bodies: two body models built in code, each with a simple
// skeleton of named points, rig points for props and two items per category
// (face, hair, top, bottom, shoes, head accessory), shown on the walking
// person by its avatar state; the props a person holds; the local user's
// avatar choice. Main thread only.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace Velmara3D::Scenes {

inline constexpr const char* kRemoteControlTemplate = "Avatar.RemoteControl";
inline constexpr const char* kRightHandRig = "RightHand";

// Registers the item and prop templates (once per runtime).
void RegisterAvatarTemplates(engine::Runtime& rt);

// Builds the body models under `models` (the first active), each with its
// skeleton, items and walk; returns them in model order.
std::vector<engine::Ref<engine::Object>> BuildAvatarModels(engine::Object& models);

// Puts the body models under `body`'s "Models" (in place of the plain one),
// with the avatar controller, the prop list and the drone ability on the
// body and the avatar sync on the person view object `personView`.
void AttachAvatar(engine::Object& personView, engine::Object& body);

// The local user's avatar choice with its editor (not on a dedicated server).
void BuildAvatarManager(engine::Runtime& rt);

}  // namespace Velmara3D::Scenes
