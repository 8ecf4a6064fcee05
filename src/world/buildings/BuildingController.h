// SPDX-License-Identifier: MIT
#pragma once
// One building of the site: the scene objects of its exterior, interior and
// floors, its focal points inside and outside, and the limits of the
// inspection camera. It draws one of two views: the outside view (the
// exterior, every floor, no highlight) or, while the building is under
// inspection, the inside view (the interior shell and only the chosen floor
// with its highlight and focal points). It redraws when the view, the
// inspection flag or, under inspection, the floor changes; nothing else.
//
// The scene builds one per site building (scenes/Buildings.cpp); it is the
// information panel's inspectable for its building. While the
// scene's minimap registry exists and the marker's template is registered,
// the building keeps a marker there (from its start) and provides itself (a
// BuildingController*) as the marker's data every frame.
// Main thread only.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "src/world/focal/FocalPoint.h"
#include "src/world/focal/IInspectable.h"

namespace Velmara3D::Functions::Building {

class BuildingController : public engine::Component, public Inspection::IInspectable {
  public:
    using FocalPoint = Inspection::FocalPoint;

    // One floor: its geometry, its highlight and the parent of its focal points.
    struct Floor {
        std::string floorName;  // text id
        std::vector<engine::Ref<engine::Object>> floorObjectsForInspection;
        engine::Ref<engine::Object> floorHighlightedForInspection;
        engine::Ref<engine::Object> focalPoints;
    };

    enum class BuildingMode { OutsideView = 0, InspectionInsideView = 1 };

    std::string buildingName;         // text id
    std::string buildingDescription;  // text id
    std::string buildingId;
    bool supportInteriorView = false;
    std::vector<Floor> floors;  // lowest first
    std::vector<engine::Ref<engine::Object>> detailedExteriorObject;
    engine::Ref<engine::Object> interiorInspectionObject;
    engine::Ref<engine::Object> detailedInteriorObject;
    std::vector<engine::Ref<FocalPoint>> navigatableFocalPoints;
    engine::Ref<engine::Object> inspectableFocalPoints;
    engine::Ref<engine::Object> exteriorFocalPoints;
    engine::Ref<engine::Object> interiorFocalPoints;
    float viewDistanceMin = 5;  // metres
    float viewDistanceMax = 20;
    // Two corners of the ground rectangle the inspection camera's focus point stays in.
    engine::Ref<engine::Object> viewFocusPointMin;
    engine::Ref<engine::Object> viewFocusPointMax;
    bool inInspectionMode = false;
    BuildingMode buildingMode = BuildingMode::OutsideView;
    int currentFloorIndex = 0;
    float minimumZoomLevelOfInternalView = 2;  // read by the minimap's marker
    // Where the minimap marker sits.
    engine::Ref<FocalPoint> centerFocalPoint;
    std::string miniMapMarkTemplate;  // template id of the marker element
    int _mapObjectId = -1;            // -1: no marker
    BuildingMode _lastBuildingMode = BuildingMode::OutsideView;
    bool _lastInInspectionMode = false;
    int _lastFloorIndex = -1;
    bool _isInitialized = false;

    engine::Object* Object() const override { return &object(); }
    UI::Basic::Localization::LocalizedString Name() const override { return buildingName; }
    UI::Basic::Localization::LocalizedString Description() const override { return buildingDescription; }
    bool CanViewInSandBoxMode() const override { return true; }
    bool CanViewInBuildingInspectionMode() const override { return true; }
    // The live points of navigatableFocalPoints, in order.
    std::vector<FocalPoint*> DestinationTargets() const override;

    // Shows exactly the objects of the current view (see the class comment).
    // A floor index that names no floor hides every floor in the inside view.
    void UpdateBuildingVisibility();
    // Whether the inside view is what UpdateBuildingVisibility draws.
    bool ShowsInsideView() const;

    // Nothing for a missing object or one already in that state.
    static void SetActiveSafe(engine::Object* o, bool on);
    static void SetActiveSafe(const engine::Ref<engine::Object>& o, bool on) { SetActiveSafe(o.get(), on); }
    static void SetActiveRange(const std::vector<engine::Ref<engine::Object>>& objects, bool on);

    void Start() override;
    void Update() override;
    // Gives the marker back, so that the map never holds a destroyed building.
    void OnDestroy() override;
};

}  // namespace Velmara3D::Functions::Building
