// SPDX-License-Identifier: MIT
#include "src/world/optimization/OptimizationPerformer.h"

#include <algorithm>

namespace Velmara3D::Optimization {

using engine::render::MeshRenderer;

std::optional<bool> OptimizationPerformer::RecordedState(const MeshRenderer* r) const {
    for (const auto& [renderer, state] : originalRendererStates_)
        if (renderer.get() == r) return state;
    return std::nullopt;
}

void OptimizationPerformer::Start() {
    for (const auto& target : optimizationTarget) {
        if (!target) continue;
        for (MeshRenderer* r : target->GetComponentsInChildren<MeshRenderer>(true))
            if (!RecordedState(r)) originalRendererStates_.emplace_back(engine::Ref<MeshRenderer>(r), r->enabled());
    }
    StartRoutine(WaitForModes());
}

void OptimizationPerformer::OnDestroy() { modeChanged_.Reset(); }

// Checks once a second for the local mode manager. A manager that goes (the
// player leaves a room) and a new one that comes (the next local player) are
// followed too, so the hiding keeps up with whichever player is local.
engine::Routine OptimizationPerformer::WaitForModes() {
    engine::Event<>* subscribed = nullptr;
    while (true) {
        engine::Event<>* changed = modes.currentModeChanged ? modes.currentModeChanged() : nullptr;
        if (changed != subscribed) {
            modeChanged_.Reset();
            subscribed = changed;
            if (changed) {
                auto restart = [this] { RestartUpdate(); };
                modeChanged_ = changed->Subscribe(restart);
                RestartUpdate();
            }
        }
        co_await engine::Seconds(kModeCheckSeconds);
    }
}

// A new change replaces the waiting routine rather than adding one beside it:
// a wait left behind would never see its mode again once a newer routine has
// applied it, and would poll for the rest of the session.
void OptimizationPerformer::RestartUpdate() {
    update_.Stop();
    update_ = StartRoutine(UpdateRoutine());
}

engine::Routine OptimizationPerformer::UpdateRoutine() {
    std::optional<std::string> id = modes.topModeId ? modes.topModeId() : std::nullopt;
    while (id && *id == previousModeId) {
        co_await engine::Seconds(kModeCheckSeconds);
        id = modes.topModeId();
    }
    if (!id) co_return;  // no local mode path
    previousModeId = *id;
    Apply(std::find(hideInModes.begin(), hideInModes.end(), *id) != hideInModes.end());
}

bool OptimizationPerformer::UnderException(const engine::Object& o) const {
    for (const auto& e : optimizationException)
        if (e && o.IsChildOf(e.get())) return true;
    return false;
}

void OptimizationPerformer::Apply(bool hide) {
    for (const auto& target : optimizationTarget) {
        if (!target) continue;
        for (MeshRenderer* r : target->GetComponentsInChildren<MeshRenderer>(true)) {
            std::optional<bool> recorded = RecordedState(r);
            if (UnderException(r->object()))
                r->SetEnabled(recorded.value_or(true));
            else if (hide)
                r->SetEnabled(false);
            else if (recorded)
                r->SetEnabled(*recorded);
        }
    }
}

}  // namespace Velmara3D::Optimization
