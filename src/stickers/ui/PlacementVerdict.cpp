// SPDX-License-Identifier: MIT
#include "src/stickers/ui/PlacementVerdict.h"

#include <cmath>

#include "src/stickers/world/StickersUIManager.h"

namespace Velmara3D::Multiplayer::Stickers {

// Turns one ray result into a verdict, a prompt id and a preview rotation. The functions keep no
// state: the caller passes the verdict on to PlacementPrompt, and IsFinite guards the normal given
// to PlacementRotation. Each test returns at once, so without a hit the distance and tag are not
// looked at.
Placement PlacementVerdict(bool hit, float distance, std::string_view tag, float minDistance) {
    if (!hit) return Placement::TooFar;
    if (distance < minDistance) return Placement::TooClose;
    if (tag == kStickerTag) return Placement::Conflict;
    if (tag == kStickerForbiddenAreaTag) return Placement::Forbidden;
    return Placement::Allowed;
}

const char* PlacementPrompt(Placement verdict) {
    switch (verdict) {
        case Placement::TooFar: return "sticker-sticker-posting-raycast-too-far";
        case Placement::TooClose: return "sticker-sticker-posting-raycast-too-close";
        case Placement::Conflict: return "sticker-sticker-posting-position-conflict";
        case Placement::Forbidden: return "sticker-sticker-posting-raycast-prohibited";
        case Placement::Allowed: break;
    }
    return nullptr;
}

bool IsFinite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

engine::Quaternion PlacementRotation(engine::Vector3 normal, float rollDegrees) {
    if (!IsFinite(normal) || normal.Magnitude() < 1e-6f || !std::isfinite(rollDegrees)) return engine::Quaternion::Identity();
    const engine::Quaternion look = engine::Quaternion::LookRotation(normal, engine::Vector3::Up());
    // Only pitch and yaw are taken from the look rotation; whatever roll it has is dropped and
    // rollDegrees takes its place, so the result turns exactly as far as asked.
    const engine::Vector3 e = look.EulerAngles();
    return engine::Quaternion::Euler(e.x, e.y, rollDegrees);
}

}  // namespace Velmara3D::Multiplayer::Stickers
