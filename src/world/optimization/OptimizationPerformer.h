// SPDX-License-Identifier: MIT
#pragma once
// Switches off the mesh renderers under chosen objects while the local
// player's current mode is one of `hideInModes` (for example building
// interiors that only the building inspection shows), and gives them back
// their state from start in every other mode.
//
// At start it records the enabled state of every renderer in the sub-trees
// of the targets (inactive objects included; the first record of a renderer
// wins), then checks once a second until the local mode manager exists,
// subscribes to its current-mode-changed event and applies the current mode
// (and goes on checking once a second, so that the manager of a later local
// player is followed the same way).
// Each change restarts the one update routine: it waits (checking once a
// second) until the top mode's id differs from the one applied last, then
// walks the renderers once. At most one such routine runs, however often the
// event is raised. Renderers under an exception object always keep (or, with
// no record, get) their recorded state. Main thread only.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/MeshRenderer.h"
#include "src/world/optimization/LocalModeSource.h"

namespace Velmara3D::Optimization {

inline constexpr double kModeCheckSeconds = 1;

class OptimizationPerformer : public engine::Component {
  public:
    std::vector<std::string> hideInModes;
    std::vector<engine::Ref<engine::Object>> optimizationTarget;     // empty entries are skipped
    std::vector<engine::Ref<engine::Object>> optimizationException;  // empty entries are skipped
    std::string previousModeId;
    LocalModeSource modes = LocalPlayerModes();

    // The state recorded at start for `r`; nullopt when none was.
    std::optional<bool> RecordedState(const engine::render::MeshRenderer* r) const;
    // Whether the update routine is running (waiting for a different mode).
    bool updating() const { return update_.IsRunning(); }

    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine WaitForModes();
    engine::Routine UpdateRoutine();
    void RestartUpdate();
    void Apply(bool hide);
    bool UnderException(const engine::Object& o) const;

    std::vector<std::pair<engine::Ref<engine::render::MeshRenderer>, bool>> originalRendererStates_;
    engine::Subscription modeChanged_;
    engine::RoutineHandle update_;
};

}  // namespace Velmara3D::Optimization
