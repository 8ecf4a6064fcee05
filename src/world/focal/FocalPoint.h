// SPDX-License-Identifier: MIT
#pragma once
// A named point of interest in the scene (a spot of a building, a square, a
// monument). It owns nothing but its label: a card in a label layer
// (DescriptionManager) that follows the point on the screen, built from
// `descriptionTemplate` by Init. The label lives under its layer and goes
// with it; the next Init with a layer builds a new one. Enabling or
// disabling the point shows or hides its label. Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "src/ui/localization/LocalizedString.h"

namespace Velmara3D::Functions::Inspection {

class Description;
class DescriptionManager;

// The mode a label's more-information button enters, and its log line.
inline constexpr const char* kBuildingInspectionModeId = "building-inspection-mode";
inline constexpr const char* kLoadBuildingInspectionLog = "Load Building Inspection Mode ";
// Below this many metres between the point and the camera the obstacle ray
// has no direction (it still counts what it meets: nothing).
inline constexpr float kMinObstacleRayLength = 0.00001f;

class FocalPoint : public engine::Component {
  public:
    // The layer this point's label is created in; none: no label yet.
    engine::Ref<DescriptionManager> descriptionManager;
    // Template id of the label (see FocalPointLabel.h).
    std::string descriptionTemplate;
    engine::Ref<Description> description;
    engine::Ref<engine::Object> _descriptionTemplateInstance;
    // buildingId of the building the point belongs to; empty for none.
    std::string targetBuildingId;
    UI::Basic::Localization::LocalizedString pointNameTextId;
    UI::Basic::Localization::LocalizedString pointDescription;
    // Colliders allowed between the point and the camera before the label hides.
    int maxObstaclesAllowed = 100;
    bool hasDetailInfoButton = false;
    // The camera last used for the obstacle count.
    engine::Ref<engine::render::Camera> mainCamera;

    // Creates the label in `descriptionManager`'s layer; nothing when the
    // point has a live label already or has no layer.
    void Init();
    // True when the point counts as visible: a main camera exists, the point
    // is in front of it and at most maxObstaclesAllowed colliders (default
    // layers) lie on the straight segment between them. False otherwise.
    bool GetIsObstructed();

    void Start() override { Init(); }
    void OnEnable() override { SetLabelActive(true); }
    void OnDisable() override { SetLabelActive(false); }

  private:
    void SetLabelActive(bool on);
};

}  // namespace Velmara3D::Functions::Inspection
