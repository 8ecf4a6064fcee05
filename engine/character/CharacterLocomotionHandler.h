// SPDX-License-Identifier: MIT
#pragma once
// Feeds the locomotion from the character's input (CharacterInputBase): each
// frame the movement axes become the locomotion's rawInputVector, the look
// axes turn the camera controller, the wheel zooms it, "Toggle Perspective"
// switches it smoothly, and the abilities with a start button start (and
// stop) by it. While enabled it is the input's reader
// (input->targetInputProxy); disabled, it lets go and zeroes the walking wish.
// Other peers' copies of a character disable it. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/CharacterInputBase.h"

namespace engine::character {

class CharacterLocomotion;
class CameraController;

class CharacterLocomotionHandler : public Component {
  public:
    // The input read; the locomotion on this object and the camera
    // controller viewing it are found when not set.
    Ref<input::CharacterInputBase> input;
    Ref<CharacterLocomotion> locomotion;
    Ref<CameraController> cameraController;
    // Degrees of view turn per unit of look axis; metres of zoom per wheel unit.
    float lookDegreesPerUnit = 2.0f;
    float zoomMetresPerUnit = 0.5f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    CharacterLocomotion* Locomotion();
    CameraController* Camera();
};

}  // namespace engine::character
