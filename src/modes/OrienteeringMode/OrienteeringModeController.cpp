// SPDX-License-Identifier: MIT
#include "src/modes/OrienteeringMode/OrienteeringModeController.h"

#include "engine/core/Object.h"

namespace Velmara3D::Modes::OrienteeringMode {

void OrienteeringModeController::OnModeInitializedAsLocalPlayer(const ModeParameter&) {
    if (engine::Object* own = nonPlayerObject.get()) own->SetActive(true);
}

void OrienteeringModeController::CheckIn(int checkpointNumber) {
    checkInRecording.push_back(checkpointNumber);
    if (auto* audio = promptAudio.get()) audio->Play();
}

}  // namespace Velmara3D::Modes::OrienteeringMode
