// SPDX-License-Identifier: MIT
#include "scenes/Buildings.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/replication/NetworkIdentity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "src/app/IngameCamera.h"
#include "src/modes/BuildingInspectionMode/BuildingInspectionModeCameraController.h"
#include "src/modes/BuildingInspectionMode/BuildingInspectionModeController.h"
#include "src/modes/BuildingInspectionMode/BuildingInspectionSettingsFunctionWindow.h"
#include "src/modes/BuildingInspectionMode/BuildingInspectionUIController.h"
#include "src/modes/BuildingInspectionMode/FloorSelection.h"
#include "src/modes/ModeEntryFunctionWindow.h"
#include "src/ui/InterfaceTemplates.h"
#include "src/ui/WindowFrameBuilder.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/ui/widgets/ButtonExtension.h"
#include "scenes/Places.h"
#include "src/world/focal/DescriptionManager.h"
#include "src/world/focal/FocalPoint.h"
#include "src/world/focal/FocalPointLabel.h"
#include "src/world/site/SiteRoot.h"

namespace Velmara3D::Scenes {
namespace {

using engine::Object;
using Functions::Building::BuildingController;
using Functions::Building::BuildingsManager;
using World::SiteData;

// A focal point of the inspection: labelled only once an inspection hands it
// its label layer, and without the way into the inspection it is already in.
Object* PointObject(Object& parent, const SiteData::FocalPoint& p) {
    Object* o = Object::Create(p.id, &parent);
    // The site data gives a world position, so it is set with SetPosition after the parent is
    // known, and the building's own placement does not shift the point.
    o->transform().SetPosition(p.position);
    auto* point = o->AddComponent<Functions::Inspection::FocalPoint>();
    point->descriptionTemplate = Functions::Inspection::kDescriptionTemplate;
    point->targetBuildingId = p.targetBuildingId;
    point->pointNameTextId = p.pointNameTextId;
    point->pointDescription = p.pointDescription;
    point->maxObstaclesAllowed = p.maxObstaclesAllowed;
    return o;
}

// A plain linear search, called once per floor for each interior point while the scene is built.
bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The focal points an inspection labels: the exterior ones, and the interior
// ones sorted onto their floors (a point on no floor shows in every inside view).
void BuildInspectionPoints(Object& building, BuildingController& c, const SiteData& site, const SiteData::Building& b) {
    // The controller gets the common parent as well as the "Exterior" and "Interior" groups under
    // it, so a whole group can be switched by its one object.
    Object* all = Object::Create(kInspectionFocalPointsName, &building);
    c.inspectableFocalPoints = all;
    Object* exterior = Object::Create("Exterior", all);
    c.exteriorFocalPoints = exterior;
    // An id that the site data does not know is passed over without a message, here and in the two
    // loops below.
    for (const auto& id : b.exteriorFocalPoints)
        if (const auto* p = site.FindFocalPoint(id)) PointObject(*exterior, *p);
    Object* interior = Object::Create("Interior", all);
    c.interiorFocalPoints = interior;
    for (size_t k = 0; k < b.floors.size(); ++k) {
        // A floor gets its object even when it lists no points, so every floor entry has a
        // focalPoints object of its own.
        Object* floorPoints = Object::Create(b.floors[k].floorId, interior);
        // The index k is good for both lists because BuildBuilding pushes exactly one controller
        // floor for each site floor, in the same order.
        c.floors[k].focalPoints = floorPoints;
        for (const auto& id : b.floors[k].focalPoints)
            if (const auto* p = site.FindFocalPoint(id)) PointObject(*floorPoints, *p);
    }
    // Second pass for the points left over. If the interior list is {a, b} and one floor lists a,
    // then a was already made under that floor and only b is made here, directly under "Interior".
    // Without the floor test a would exist twice and be labelled twice.
    for (const auto& id : b.interiorFocalPoints) {
        const bool onAFloor = std::any_of(b.floors.begin(), b.floors.end(),
                                          [&](const SiteData::Floor& f) { return Contains(f.focalPoints, id); });
        if (const auto* p = site.FindFocalPoint(id); p && !onAFloor) PointObject(*interior, *p);
    }
}

// Turns a corner of the flat map into a marker object: the pair's second number is the world's z,
// so (12, 30) at height 2 lands at (12, 2, 30).
Object* Corner(Object& building, const char* name, engine::Vector2 xz, float height) {
    Object* o = Object::Create(name, &building);
    o->transform().SetPosition({xz.x, height, xz.y});
    return o;
}

// Puts the controller on the drawn building itself and fills it in a fixed order: plain data,
// drawn parts found by name, floors, inspection points, camera corners, and last the links to the
// site's own points, which must exist by then.
BuildingController* BuildBuilding(Object& o, const SiteData& site, const SiteData::Building& b) {
    auto* c = o.AddComponent<BuildingController>();
    c->buildingName = b.buildingName;
    c->buildingDescription = b.buildingDescription;
    c->buildingId = b.buildingId;
    c->supportInteriorView = b.supportInteriorView;
    c->viewDistanceMin = b.viewDistanceMin;
    c->viewDistanceMax = b.viewDistanceMax;
    c->minimumZoomLevelOfInternalView = b.minimumZoomLevelOfInternalView;
    c->miniMapMarkTemplate = kMiniMapBuildingTemplate;
    // A building drawn without an "Exterior" child leaves this list empty rather than holding a
    // null entry.
    if (Object* exterior = o.Find("Exterior")) c->detailedExteriorObject.emplace_back(exterior);
    c->interiorInspectionObject = o.Find("Interior");
    for (const auto& f : b.floors) {
        BuildingController::Floor floor;
        floor.floorName = f.floorName;
        // The path is relative to the building and uses the floor's id, not its shown name. The
        // highlight is looked up inside the floor's geometry, so a floor without geometry has
        // neither.
        if (Object* geometry = o.Find("Floors/" + f.floorId)) {
            floor.floorObjectsForInspection.emplace_back(geometry);
            floor.floorHighlightedForInspection = geometry->Find("Highlight");
        }
        // Pushed even when no geometry was found: skipping the floor would shift later entries
        // against the site's floor list, which BuildInspectionPoints walks by index.
        c->floors.push_back(std::move(floor));
    }
    // Has to come after the floor loop, since it writes each floor's focalPoints into the entries
    // made there.
    BuildInspectionPoints(o, *c, site, b);
    // Both corners lie at the ground's height, so the rectangle they span is level whatever the
    // height of the building.
    c->viewFocusPointMin = Corner(o, "ViewFocusPointMin", b.viewFocusPointMin, site.ground.height);
    c->viewFocusPointMax = Corner(o, "ViewFocusPointMax", b.viewFocusPointMax, site.ground.height);
    // The marker and the destinations are the site's own points, those of the overview's labels.
    c->centerFocalPoint = FindSiteFocalPoint(o.runtime(), b.centerFocalPoint);
    // Ids without a site point are left out, so this list can be shorter than the one in the site
    // data.
    for (const auto& id : b.navigatableFocalPoints)
        if (auto* p = FindSiteFocalPoint(o.runtime(), id)) c->navigatableFocalPoints.emplace_back(p);
    return c;
}

namespace Inspection = Modes::BuildingInspectionMode;
using engine::ui::Place;

// The mode's function group opens the window by this id and RegisterBuildingInspectionTemplates
// registers it under the same one, so both must keep using the constant.
constexpr const char* kInspectionModesWindow = "ModeEntryWindow.BuildingInspection";
// Above the world, below the function bar's canvas and the interface hub.
constexpr int kInspectionCanvasSortingOrder = 4;
// Where the inspection camera starts: every building's distance limits hold it.
constexpr float kStartViewDistance = 60;
constexpr float kStartPitch = -35;
constexpr float kFloorButtonWidth = 120, kFloorButtonHeight = 40;

// Makes one entry of a function group. The window is given as a template id, so it needs to be
// registered before the entry is used, and the target is the object the window acts on.
std::shared_ptr<UI::FunctionUnit> Unit(const char* icon, const char* name, const char* window, Object& target,
                                       const char* buttonName) {
    auto unit = std::make_shared<UI::FunctionUnit>();
    unit->buttonName = buttonName;
    unit->icon = icon;
    unit->functionName = name;
    unit->functionWindow = window;
    unit->controlTarget = &target;
    return unit;
}

// Builder behind kFloorButtonTemplate, the id that BuildFloorSelector hands to FloorSelection as
// its button template. The label starts without text of its own.
void BuildFloorButton(Object& root) {
    // The root arrives as a ready object instead of coming from CreateUIObject, so it is made an
    // interface object before Place sets its rectangle.
    UI::MakeInterfaceObject(root);
    Place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {kFloorButtonWidth, kFloorButtonHeight});
    root.AddComponent<engine::ui::Image>();
    root.AddComponent<engine::ui::Button>();
    auto* look = root.AddComponent<UI::Basic::ButtonExtension>();
    Object* label = engine::ui::CreateUIObject("Label", &root);
    engine::ui::GetRectTransform(label)->Stretch();
    auto* text = label->AddComponent<engine::ui::Text>();
    text->fontSize = 18;
    // The label covers the whole button; if it took pointer hits it would stand between the
    // pointer and the button's image.
    text->raycastTarget = false;
    look->textDisplay = label->AddComponent<UI::Basic::Localization::LocalizedText>();
    root.AddComponent<Inspection::FloorSelectionButton>();
}

// The building's name at the top of the screen.
Object* BuildTitleBar(Object& canvas, Inspection::BuildingInspectionUIController& ui) {
    Object* bar = engine::ui::CreateUIObject("TitleBar", &canvas);
    // Anchored by its top edge to the middle of the canvas's top, so the offset of -76 leaves 76
    // units free above the bar.
    Place(bar, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {360, 44}, {0, -76});
    auto* back = bar->AddComponent<engine::ui::Image>();
    back->color = {0.08f, 0.09f, 0.11f, 0.82f};
    // Neither the bar nor its text takes pointer hits, so the bar does not block what lies beneath
    // it.
    back->raycastTarget = false;
    Object* title = engine::ui::CreateUIObject("Title", bar);
    engine::ui::GetRectTransform(title)->Stretch();
    auto* text = title->AddComponent<engine::ui::Text>();
    text->fontSize = 24;
    text->raycastTarget = false;
    ui.title = title->AddComponent<UI::Basic::Localization::LocalizedText>();
    return bar;
}

// The floor buttons in a column at the right edge, shown in the inside view.
void BuildFloorSelector(Object& canvas, Inspection::BuildingInspectionUIController& ui,
                        Inspection::BuildingInspectionModeController& mode) {
    Object* selector = engine::ui::CreateUIObject("FloorSelector", &canvas);
    // The width is 120 + 16 = 136; the inset of 8 on each side, set just below, leaves exactly the
    // 120 a floor button needs. A wider button widens the column with it.
    Place(selector, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {kFloorButtonWidth + 16, 360}, {-24, 0});
    Object* buttons = engine::ui::CreateUIObject("Buttons", selector);
    engine::ui::GetRectTransform(buttons)->Stretch({8, 8}, {8, 8});
    auto* column = buttons->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->spacing = 6;
    column->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    // The layout only places the buttons. With size control and expansion off they keep the 120 by
    // 40 set by their template, however few floors there are.
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    auto* floors = selector->AddComponent<Inspection::FloorSelection>();
    floors->controller = &mode;
    floors->buttonTemplate = kFloorButtonTemplate;
    // The buttons go under the inset child that carries the layout group, not under the selector
    // itself, or they would not be arranged in a column.
    floors->instanceParent = buttons;
    ui.floorSelector = floors;
    selector->SetActive(false);  // until the inside view
}

void BuildInspectionCanvas(Object& own, Inspection::BuildingInspectionModeController& mode) {
    Object* canvasObject = engine::ui::CreateUIObject("InspectionCanvas", &own);
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(kInspectionCanvasSortingOrder);
    UI::ScaleWithScreen(*canvasObject);
    // The label layer first, so the title and the floor buttons are drawn over labels.
    mode.descriptionManager = Functions::Inspection::CreateDescriptionLayer(*canvasObject, "Labels");
    auto* ui = canvasObject->AddComponent<Inspection::BuildingInspectionUIController>();
    ui->modeController = &mode;
    ui->canvas = canvas;
    // Taken from the mode, so the label layer has to be created first; the reference is held here
    // as a plain Component.
    ui->descriptionManager = engine::Ref<engine::Component>(mode.descriptionManager.get());
    BuildTitleBar(*canvasObject, *ui);
    BuildFloorSelector(*canvasObject, *ui, mode);
    // The mode and its interface controller now refer to each other, which is why both have to
    // exist before this function ends.
    mode.uiController = ui;
}

// Builder behind kBuildingInspectionModeTemplate. The root carries the network identity and the
// mode; the camera rig and canvas hang under one child, so a single switch covers them.
void BuildInspectionMode(Object& root) {
    root.AddComponent<engine::net::NetworkIdentity>();
    auto* mode = root.AddComponent<Inspection::BuildingInspectionModeController>();
    mode->modeId = Inspection::kBuildingInspectionModeId;
    mode->modeDisplayName = "mode-building-inspection";

    // What only the owner keeps: the camera rig, the title bar, the floor buttons and the labels.
    Object* own = Object::Create("OwnerOnly", &root);
    // Built inactive, so a copy of the mode on another peer shows no second camera or canvas
    // merely by being spawned.
    own->SetActive(false);
    mode->nonPlayerObject = own;
    Object* rig = Object::Create("InspectionCamera", own);
    rig->SetActive(false);  // until it is made the current camera
    auto* camera = rig->AddComponent<engine::render::Camera>();
    // The same far distance as the site camera's, so changing between the two does not cut the
    // view shorter.
    camera->farClipPlane = 2000;
    rig->AddComponent<CameraManagements::IngameCamera>();
    auto* orbit = rig->AddComponent<Inspection::BuildingInspectionModeCameraController>();
    orbit->controller = mode;
    orbit->cameraTransform = rig;
    // The wanted and the applied values are set together, here and for the angle, so they start
    // out equal and the rig has no difference to catch up with.
    orbit->viewDistance = orbit->_appliedDistance = kStartViewDistance;
    orbit->viewAngleX = orbit->_appliedAngleX = kStartPitch;
    mode->cameraController = orbit;
    mode->inspectionCamera = camera;
    // The list is separate from inspectionCamera, so the camera is entered in both places.
    mode->cameras.emplace_back(camera);
    BuildInspectionCanvas(*own, *mode);

    auto group = std::make_shared<UI::FunctionGroup>();
    // Ties the group to this mode; its functions take the mode's root as their target.
    group->relatedMode = engine::Ref<engine::Component>(mode);
    group->groupName = "mode-building-inspection";
    group->groupId = "building-inspection";
    group->functions.push_back(Unit("icons/building.png", "fw-building-inspection",
                                    Inspection::kBuildingInspectionSettingsWindowTemplate, root, "InspectionSettingsButton"));
    group->functions.push_back(Unit("icons/modes.png", "fw-modes", kInspectionModesWindow, root, "InspectionModesButton"));
    mode->modeFunctionGroup = group;
}

}  // namespace

// The strings registered here are the ones BuildInspectionMode puts into its function group and
// BuildFloorSelector into FloorSelection. They meet only by value, so a template must be
// registered before the mode that names it is used.
void RegisterBuildingInspectionTemplates(engine::Runtime& rt) {
    Inspection::RegisterBuildingInspectionSettingsWindowTemplate(rt);
    Modes::RegisterModeEntryWindowTemplate(rt, kInspectionModesWindow, {{"", "mode-go-back"}});
    rt.RegisterTemplate(kFloorButtonTemplate, BuildFloorButton);
    rt.RegisterTemplate(kBuildingInspectionModeTemplate, BuildInspectionMode);
}

// Pairs the mode's id with its template. The id has to equal the modeId that BuildInspectionMode
// sets on the controller.
void AddBuildingInspectionMode(Modes::ModesManager& modes) {
    modes.modeTemplates.push_back({Inspection::kBuildingInspectionModeId, kBuildingInspectionModeTemplate});
}

// The network manager is given only the template id; the builder behind it is the one registered
// with the runtime above.
void RegisterBuildingInspectionSpawnable(engine::net::NetworkManager& net) {
    net.RegisterSpawnable(kBuildingInspectionModeTemplate);
}

// The manager object is created before the site is looked at, so callers get a usable pointer even
// when there is nothing to manage.
BuildingsManager* BuildBuildings(engine::Runtime& rt, Object* site) {
    auto* manager = rt.CreateObject("Buildings")->AddComponent<BuildingsManager>();
    auto* root = site ? site->GetComponent<World::SiteRoot>() : nullptr;
    if (!root) return manager;
    for (const auto& b : root->data.buildings) {
        Object* o = site->Find("Buildings/" + b.buildingId);
        // A building that is in the data but not drawn is logged and skipped, and the rest are
        // still built. The controllers may therefore be fewer than the site's buildings, so an
        // index into one list does not fit the other.
        if (!o) {
            engine::Log::Error("[Buildings] The drawn site has no building \"" + b.buildingId + "\".");
            continue;
        }
        manager->buildingControllers.emplace_back(BuildBuilding(*o, root->data, b));
    }
    return manager;
}

}  // namespace Velmara3D::Scenes
