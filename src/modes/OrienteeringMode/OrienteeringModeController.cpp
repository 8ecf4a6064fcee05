// SPDX-License-Identifier: MIT
#include "src/modes/OrienteeringMode/OrienteeringModeController.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/modes/OrienteeringMode/OrienteeringCheckpoint.h"

namespace Velmara3D::Modes::OrienteeringMode {

// Turns the configured props into checkpoints when the owner enters the mode, records their
// check-ins and takes the components off again at the end. An already filled _checkpoints stops a
// second initialization from adding a second component to each prop.
void OrienteeringModeController::OnModeInitializedAsLocalPlayer(const ModeParameter&) {
    if (engine::Object* own = nonPlayerObject.get()) own->SetActive(true);
    if (!_checkpoints.empty()) return;
    for (const CheckpointProp& c : checkpointProps) {
        engine::Object* prop = c.prop.get();
        if (!prop) continue;
        auto* target = prop->AddComponent<OrienteeringCheckpoint>();
        target->modeController = engine::Ref<OrienteeringModeController>(this);
        target->checkpointNumber = c.checkpointNumber;
        target->interactionText = c.interactionText;
        _checkpoints.emplace_back(target);
    }
}

void OrienteeringModeController::OnDestroy() {
    for (auto& target : _checkpoints)
        if (OrienteeringCheckpoint* t = target.get()) {
            // The panel hangs under the probe's panel root, not under the prop, so it has to be
            // removed before its checkpoint goes.
            t->DeactivateInterface();
            runtime().Destroy(t);
        }
    _checkpoints.clear();
}

void OrienteeringModeController::CheckIn(int checkpointNumber) {
    // Repeats are kept in order: visiting 3, 1, 3 records exactly that.
    checkInRecording.push_back(checkpointNumber);
    if (auto* audio = promptAudio.get()) audio->Play();
}

}  // namespace Velmara3D::Modes::OrienteeringMode
