// SPDX-License-Identifier: MIT
#include "engine/character/CharacterLocomotionHandler.h"

#include "engine/character/CameraController.h"
#include "engine/character/CharacterLocomotion.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/CharacterActionNames.h"

namespace engine::character {

namespace Names = input::CharacterActionNames;

// Each frame passes one character's input on in a fixed order: the walking wish first, then
// ability buttons, then the camera. Without an input and a locomotion the frame does nothing, and
// without a camera it ends after the abilities. The locomotion is looked up once and kept in its
// Ref.
CharacterLocomotion* CharacterLocomotionHandler::Locomotion() {
    if (!locomotion) locomotion = Ref<CharacterLocomotion>(GetComponent<CharacterLocomotion>());
    return locomotion.get();
}

// A camera set here wins. Otherwise the locomotion's is asked for on each call and not stored, so
// a later change of it is followed.
CameraController* CharacterLocomotionHandler::Camera() {
    if (cameraController) return cameraController.get();
    CharacterLocomotion* l = Locomotion();
    return l ? l->cameraController.get() : nullptr;
}

void CharacterLocomotionHandler::OnEnable() {
    if (!input) input = Ref<input::CharacterInputBase>(runtime().FindObjectOfType<input::CharacterInputBase>());
    if (input::CharacterInputBase* in = input.get()) in->targetInputProxy = Ref<Component>(this);
}

void CharacterLocomotionHandler::OnDisable() {
    // Clears the claim only if it is still this handler's, so one that has since claimed the same
    // input keeps it.
    if (input::CharacterInputBase* in = input.get())
        if (in->targetInputProxy.get() == this) in->targetInputProxy = {};
    // The wish persists until rewritten, so fixed steps would go on walking with the last one.
    if (CharacterLocomotion* l = Locomotion()) l->rawInputVector = {};
}

void CharacterLocomotionHandler::Update() {
    input::CharacterInputBase* in = input.get();
    CharacterLocomotion* l = Locomotion();
    if (!in || !l) return;
    // A handler letting go leaves the claim empty; one still enabled takes it here.
    if (!in->targetInputProxy) in->targetInputProxy = Ref<Component>(this);
    l->rawInputVector = in->Move();
    for (Ability* a : l->object().GetComponents<Ability>()) {
        if (a->startButton.empty()) continue;
        if (!a->isActive() && in->GetButtonDown(a->startButton))
            l->TryStartAbility(*a);
        else if (a->isActive() && a->stopOnRelease && in->GetButtonUp(a->startButton))
            l->TryStopAbility(*a);
    }
    CameraController* cam = Camera();
    if (!cam) return;
    const Vector2 look = in->Look();
    // Look counts as an amount, not a rate: 1.5 units at 2 degrees per unit turn 3 degrees,
    // whatever the frame time.
    if (look.x != 0 || look.y != 0) cam->Rotate(look.x * lookDegreesPerUnit, look.y * lookDegreesPerUnit);
    const float wheel = in->GetAxis(Names::kMouseScrollWheel);
    if (wheel != 0) cam->Zoom(wheel * zoomMetresPerUnit);
    if (in->GetButtonDown(Names::kTogglePerspective)) cam->SetPerspective(!cam->firstPerson(), false);
}

}  // namespace engine::character
