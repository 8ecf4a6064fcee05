// SPDX-License-Identifier: MIT
#include "src/modes/Props/FountainStateController.h"

#include "engine/core/Object.h"

// Compares the water's own active flag with isOn and calls SetActive only on a difference.
void FountainStateController::Update() {
    engine::Object* water = fountainObject.get();
    if (water && water->activeSelf() != *isOn) water->SetActive(*isOn);
}
