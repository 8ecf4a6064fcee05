// SPDX-License-Identifier: MIT
#include "src/modes/Props/DroneControlAbility.h"

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Velmara3D::Modes::PersonViewMode {
namespace {

// Ties a prop record to the run of the ability: AbilityStarted stores the id CreateObject
// returned, and AbilityStopped passes that id by value to RemoveAfter, which waits and then
// destroys the record. The routine resolves its Ref only after the wait, because the syncer may be
// gone by then.
engine::Routine RemoveAfter(engine::Ref<AnimationPropSyncer> syncer, int instanceId, double seconds) {
    co_await engine::Seconds{seconds};
    if (AnimationPropSyncer* s = syncer.get()) s->DestroyObject(instanceId);
}

}  // namespace

AnimationPropSyncer* DroneControlAbility::Syncer() {
    // An empty reference is looked up again on the next call, and the first match is kept.
    if (!propSyncer.get()) {
        auto found = object().GetComponentsInChildren<AnimationPropSyncer>(true);
        if (!found.empty()) propSyncer = engine::Ref<AnimationPropSyncer>(found.front());
    }
    return propSyncer.get();
}

void DroneControlAbility::AbilityStarted() {
    if (AnimationPropSyncer* s = Syncer()) _droneRcInstanceId = s->CreateObject(droneRcPropId);
}

void DroneControlAbility::AbilityStopped() {
    AnimationPropSyncer* s = Syncer();
    if (!s) return;
    // The routine runs on the body, so it outlives a disabled ability.
    s->StartRoutine(RemoveAfter(engine::Ref<AnimationPropSyncer>(s), _droneRcInstanceId, droneRcDestroyDelay));
}

}  // namespace Velmara3D::Modes::PersonViewMode
