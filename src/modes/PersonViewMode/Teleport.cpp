// SPDX-License-Identifier: MIT
#include "src/modes/PersonViewMode/Teleport.h"

#include "engine/character/CharacterLocomotion.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"

namespace Velmara3D::PreviewVersion {

// Moves the target character to a preset point: it checks the index, switches movement and
// collider off, copies the pose, then switches them back on.
void Teleport::TeleportTo(int i) {
    engine::Object* character = target.get();
    // The sign test comes before the cast, since -1 as size_t would be a huge number. With three
    // points, 0 to 2 pass, while -1 and 3 are logged.
    if (i < 0 || static_cast<size_t>(i) >= positions.size() || !positions[static_cast<size_t>(i)] || !character) {
        engine::Log::Error("[Teleport.TeleportTo] No preset point " + std::to_string(i) + " of " +
                           std::to_string(positions.size()) + ", or no character.");
        return;
    }
    engine::Transform& point = positions[static_cast<size_t>(i)]->transform();
    auto* movement = character->GetComponent<engine::character::CharacterLocomotion>();
    auto* capsule = character->GetComponent<engine::physics::CapsuleCollider>();
    if (movement) movement->SetEnabled(false);
    if (capsule) capsule->SetEnabled(false);
    character->transform().SetLocalPosition(point.localPosition());
    character->transform().SetLocalRotation(point.localRotation());
    if (movement) {
        movement->SetEnabled(true);
        // Starts falling and grounding afresh from the new place.
        movement->SetPositionAndRotation(character->transform().position(), character->transform().rotation());
    }
    // Comes last, so the collider returns only after the locomotion has taken over the new pose.
    if (capsule) capsule->SetEnabled(true);
}

}  // namespace Velmara3D::PreviewVersion
