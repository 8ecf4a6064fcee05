// SPDX-License-Identifier: MIT
#pragma once
// Builds a walking character under `parent` (null: a root of the active
// scene) at `position` facing `yawDegrees`:
//
//   <name>            CharacterLocomotion, CapsuleCollider, Rigidbody (driven),
//                     CharacterLocomotionHandler (reading `input`, may be null),
//                     ModelManager, Jump; layer kCharacterLayer
//     Models/Default  a capsule-shaped MeshRenderer the size of the capsule
//   <name> Camera     (only with `withCamera`) Camera + CameraController
//                     viewing the character, third person
//
// Returns the character's object; the camera's object is a sibling of it
// (under the same parent), found through locomotion->cameraController.
// Main thread.

#include <string>

#include "engine/core/Object.h"
#include "engine/input/CharacterInputBase.h"
#include "engine/math/Vector.h"

namespace engine::character {

struct CharacterOptions {
    std::string name = "Character";
    Vector3 position;
    float yawDegrees = 0;
    input::CharacterInputBase* input = nullptr;
    bool withCamera = true;
};

Object* CreateCharacter(Object* parent, const CharacterOptions& options);

}  // namespace engine::character
