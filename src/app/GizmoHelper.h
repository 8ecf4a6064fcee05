// SPDX-License-Identifier: MIT
#pragma once
// A queue of debug lines and dots that a debug drawing pass can show.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "src/app/Gizmo.h"

namespace Velmara3D::Debugging {

// Scene component. Code anywhere queues gizmos with DrawGizmo during a frame; a drawing pass
// (DrawQueuedGizmos) takes them in order and empties the queue. Whatever is still queued at the
// end of a frame is dropped, and at most kMaxQueuedGizmos wait at once, so the queue stays
// bounded when nothing draws it. Main thread only.
class GizmoHelper : public engine::Component {
public:
    // More gizmos than this in one frame are dropped (a runaway caller, not a drawing need).
    static constexpr size_t kMaxQueuedGizmos = 10000;

    // Set when a helper wakes and again when it starts; cleared when that helper goes.
    static inline GizmoHelper* Instance = nullptr;

    // Created at start; none before.
    std::optional<std::vector<Gizmo>> _gizmoToDraw;

    // Queues on Instance. Without a started helper this is a setup error: logged once per
    // helper-less stretch, the gizmo is dropped.
    static void DrawGizmo(const Gizmo& gizmo);
    // Queues on this helper, creating the queue when missing.
    void DrawGizmoNonStatic(const Gizmo& gizmo);

    // Hands every queued gizmo, in order, to `draw`, then empties the queue.
    void DrawQueuedGizmos(const std::function<void(const Gizmo&)>& draw);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine DropUndrawnAtEndOfFrame();
};

}  // namespace Velmara3D::Debugging
