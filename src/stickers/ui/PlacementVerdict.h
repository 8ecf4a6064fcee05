// SPDX-License-Identifier: MIT
#pragma once
// Whether a new sticker may be placed where the view ray meets the world,
// decided in this order: nothing hit, too close, another sticker, a
// forbidden area, else allowed. Distance is tested before the tags, so a
// sticker nearer than the limit reads as too close, not as a conflict.

#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Velmara3D::Multiplayer::Stickers {

inline constexpr const char* kStickerForbiddenAreaTag = "StickerForbiddenArea";
inline constexpr float kPostRayMaxDistance = 3;    // metres
inline constexpr float kPostRayMinDistance = 0.1f;  // metres

enum class Placement : int {
    TooFar = 0,     // the ray hits nothing within its length
    TooClose = 1,   // the hit is nearer than the minimum distance
    Conflict = 2,   // the hit is another sticker
    Allowed = 3,
    Forbidden = 4,  // the hit is tagged as a forbidden area
};

Placement PlacementVerdict(bool hit, float distance, std::string_view tag, float minDistance);
// The prompt text id for a refused placement; null for Allowed.
const char* PlacementPrompt(Placement verdict);
// The preview's rotation on a surface: forward out of the surface along
// `normal`, world up as the up hint (a safe rotation on floors and ceilings
// too), then `rollDegrees` about the normal. The identity for a normal that
// is not finite or has no length.
engine::Quaternion PlacementRotation(engine::Vector3 normal, float rollDegrees);
// True when every component is a finite number.
bool IsFinite(engine::Vector3 v);

}  // namespace Velmara3D::Multiplayer::Stickers
