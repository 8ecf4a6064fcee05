// SPDX-License-Identifier: MIT
#include "src/input/touch/PersonMobileControl.h"

#include "engine/character/CameraController.h"
#include "engine/render/Camera.h"

// Copies the stick's value to a character, a resting (0, 0) included. While target is empty, each
// LateUpdate looks it up again through the main camera; once found it is kept and the lookup is
// skipped.
engine::character::CharacterLocomotion* PersonMobileControl::Target() {
    if (!target) {
        engine::render::Camera* camera = engine::render::MainCamera(runtime());
        auto* controller =
            camera ? camera->object().GetComponent<engine::character::CameraController>() : nullptr;
        if (controller) target = controller->character();
    }
    return target.get();
}

void PersonMobileControl::LateUpdate() {
    const OnScreenYoke* stick = movementStick.get();
    if (!stick) return;
    if (engine::character::CharacterLocomotion* locomotion = Target())
        locomotion->rawInputVector = stick->inputValue;
}
