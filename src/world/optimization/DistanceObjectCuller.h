// SPDX-License-Identifier: MIT
#pragma once
// Shows chosen objects only while the camera is near: every frame each
// target is active exactly when the camera exists and lies within
// `maxDistance` metres (straight line) of this component's own object. The
// camera is the camera activation manager's current one, which falls back to
// the primary camera while no other is active. In the building inspection
// every target is shown at any distance.
//
// A target that holds the culler itself (its object or one of its parents)
// is never switched off: that would stop the culler for good. Such a target
// is reported once at start and left as it is. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "src/world/optimization/LocalModeSource.h"

namespace Velmara3D::Optimization {

inline constexpr const char* kInspectionModeId = "building-inspection-mode";

class DistanceObjectCuller : public engine::Component {
  public:
    engine::Ref<engine::render::Camera> _currentCamera;
    std::vector<engine::Ref<engine::Object>> targets;  // empty entries are skipped
    float maxDistance = 100;                           // metres
    LocalModeSource modes = LocalPlayerModes();

    void Start() override;
    void Update() override;

  private:
    bool HoldsThis(const engine::Object& target) const;
};

}  // namespace Velmara3D::Optimization
