// SPDX-License-Identifier: MIT
#pragma once
// The building inspection's orbit camera: the overview's camera (same
// gestures, smoothing and defaults) whose focus point, distance limits and
// focus rectangle the inspection mode sets from its building. Owned by the
// mode's owner-only rig. Main thread only.

#include "engine/core/Ref.h"
#include "src/modes/OverviewMode/OverviewModeCameraController.h"

namespace Velmara3D::Modes::BuildingInspectionMode {

class BuildingInspectionModeController;

class BuildingInspectionModeCameraController : public OverviewMode::OverviewModeCameraController {
  public:
    engine::Ref<BuildingInspectionModeController> controller;  // not read
};

}  // namespace Velmara3D::Modes::BuildingInspectionMode
