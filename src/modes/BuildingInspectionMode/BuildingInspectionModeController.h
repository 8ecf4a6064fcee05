// SPDX-License-Identifier: MIT
#pragma once
// The building inspection ("building-inspection-mode"): one building of the
// site under an orbit camera, its inspection focal points labelled in the
// mode's own label layer, its name as the title and, for a building with an
// interior, an inside view whose floor the user picks. Entered above the
// overview with the building as the parameter (an engine::Ref to its
// BuildingController); leaving returns the building to the outside view.
//
// While it is entered, the scene's other label layers (the overview's
// places) are hidden, so that only the building's own labels show; they
// come back as they were when the mode goes.
//
// The mode tolerates having no building: a focal point whose building id
// matches nothing enters it with none, and a restored mode gets none until
// its saved state names one. It then shows an empty title and no floor
// buttons. The camera rig, title bar and labels are the owner-only part of
// the mode object. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "src/modes/Mode.h"
#include "src/world/buildings/BuildingController.h"
#include "src/world/focal/DescriptionManager.h"

namespace Velmara3D::Modes::BuildingInspectionMode {

class BuildingInspectionModeCameraController;
class BuildingInspectionUIController;

inline constexpr const char* kBuildingInspectionModeId = "building-inspection-mode";
// Logged, followed by the reason, when a saved state cannot be played back.
inline constexpr const char* kDeserializeFailedLog = "[BuildingInspectionModeController.DeserializeModeState] 反序列化失败: ";
// The saved state's key: the building component's instance id (-1 for none).
inline constexpr const char* kTargetKey = "target";

class BuildingInspectionModeController : public Mode {
  public:
    using BuildingController = Functions::Building::BuildingController;

    engine::Ref<BuildingController> targetBuilding;
    engine::Ref<BuildingInspectionUIController> uiController;
    engine::Ref<Functions::Inspection::DescriptionManager> descriptionManager;
    engine::Ref<BuildingInspectionModeCameraController> cameraController;
    // The rig's camera, made the current one on entry and on return from a child mode.
    engine::Ref<engine::render::Camera> inspectionCamera;

    // The building a mode parameter names (an engine::Ref<BuildingController>);
    // null for any other parameter or a building gone.
    static BuildingController* BuildingOf(const ModeParameter& parameter);

    // Shows the owner's rig and labels, takes the view, then inspects the
    // parameter's building (none: waits for one).
    void OnModeInitializedAsLocalPlayer(const ModeParameter& parameter) override;
    void OnReactivate() override;
    void OnDisableInput() override {}
    void OnEnableInput() override {}
    // Returns the building (if any) to the outside view, out of inspection,
    // and shows the other label layers again.
    void OnModeDestroyed() override;
    void OnDestroy() override;
    // {"target": instance id} in indented form; the building is noted in the
    // InstanceDictionary so that a playback in this process finds it.
    std::optional<std::string> SerializeModeState() override;
    // Inspects the building the state names. Text that is not such a state,
    // or an id of no live building, is logged (kDeserializeFailedLog) and
    // leaves the mode as it was.
    void DeserializeModeState(const std::optional<std::string>& state) override;

    // Puts `building` under inspection: flag, labels in this mode's layer,
    // camera limits, title and floor buttons. A different building inspected
    // before is returned to the outside view; null does nothing.
    void Inspect(BuildingController* building);

  private:
    void ActivateCamera();
    void HideOtherLabelLayers();
    void ShowOtherLabelLayers();
    void LabelFocalPoints(BuildingController& building);
    void SetCameraLimits(BuildingController& building);

    std::vector<engine::Ref<engine::Object>> hiddenLayers_;
};

}  // namespace Velmara3D::Modes::BuildingInspectionMode
