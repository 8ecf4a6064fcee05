// SPDX-License-Identifier: MIT
#include "src/app/GizmoHelper.h"

#include "engine/core/Log.h"

namespace Velmara3D::Debugging {

namespace {
// Collects debug shapes during a frame, then hands them to a drawing pass or discards them at the
// frame's end. DrawGizmo forwards to the queue of Instance, which Start creates. This flag holds
// the missing-helper error to one report until a helper wakes and resets it.
bool missingHelperReported = false;
}

void GizmoHelper::DrawGizmo(const Gizmo& gizmo) {
    // A helper that is awake but has no queue yet counts as missing.
    if (Instance == nullptr || !Instance->_gizmoToDraw) {
        if (!missingHelperReported) {
            engine::Log::Error("[GizmoHelper.DrawGizmo] No started GizmoHelper in the scene; "
                               "debug gizmos are dropped.");
            missingHelperReported = true;
        }
        return;
    }
    Instance->DrawGizmoNonStatic(gizmo);
}

void GizmoHelper::DrawGizmoNonStatic(const Gizmo& gizmo) {
    if (!_gizmoToDraw) _gizmoToDraw.emplace();
    if (_gizmoToDraw->size() >= kMaxQueuedGizmos) return;
    _gizmoToDraw->push_back(gizmo);
}

void GizmoHelper::DrawQueuedGizmos(const std::function<void(const Gizmo&)>& draw) {
    if (!_gizmoToDraw) return;
    std::vector<Gizmo> queued = std::move(*_gizmoToDraw);
    // The queue is replaced before drawing, so gizmos queued from inside draw do not disturb the
    // loop. With an empty draw function the taken gizmos are discarded.
    _gizmoToDraw.emplace();
    if (!draw) return;
    for (const Gizmo& gizmo : queued) draw(gizmo);
}

void GizmoHelper::Awake() {
    Instance = this;
    missingHelperReported = false;
}

void GizmoHelper::Start() {
    _gizmoToDraw.emplace();
    Instance = this;
    StartRoutine(DropUndrawnAtEndOfFrame());
}

void GizmoHelper::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

engine::Routine GizmoHelper::DropUndrawnAtEndOfFrame() {
    while (true) {
        co_await engine::EndOfFrame();
        if (_gizmoToDraw) _gizmoToDraw->clear();
    }
}

}  // namespace Velmara3D::Debugging
