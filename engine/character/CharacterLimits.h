// SPDX-License-Identifier: MIT
#pragma once
// The named limits and defaults of the walking character.

#include "engine/physics/PhysicsLayers.h"

namespace engine::character {

// Steepest ground the character stands and walks on (degrees from level);
// steeper surfaces are walls it slides along and slopes it slides down.
inline constexpr float kMaxSlopeDegrees = 45.0f;
// Highest step the character walks up without jumping (metres).
inline constexpr float kMaxStepHeightMetres = 0.3f;
// Capsule of a standing person (metres): radius, full height, eye height above the feet.
inline constexpr float kCapsuleRadiusMetres = 0.3f;
inline constexpr float kCapsuleHeightMetres = 1.8f;
inline constexpr float kEyeHeightMetres = 1.6f;
// Walking speed (m/s) and how fast the body turns toward its walking
// direction in third-person view (degrees per second).
inline constexpr float kWalkSpeedMetresPerSecond = 2.0f;
inline constexpr float kTurnSpeedDegreesPerSecond = 720.0f;
// Gap kept between the capsule and what it touches (metres).
inline constexpr float kSkinWidthMetres = 0.02f;
// Fastest fall (m/s).
inline constexpr float kMaxFallSpeedMetresPerSecond = 50.0f;
// The layer of characters' capsules ("Character"): views and probes leave it
// out of their masks so that a person's own body never blocks its ray.
inline constexpr int kCharacterLayer = 8;
inline constexpr const char* kCharacterLayerName = "Character";
// What a person's view ray takes in by default: every layer that queries
// take in, characters left out (in third-person view the ray from the camera
// passes through the person's own capsule).
inline constexpr physics::LayerMask kViewRayLayers =
    physics::kDefaultRaycastLayers & ~physics::LayerBit(kCharacterLayer);

}  // namespace engine::character
