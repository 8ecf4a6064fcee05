// SPDX-License-Identifier: MIT
#include "scenes/Buildings.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "src/world/site/SiteRoot.h"

namespace Velmara3D::Scenes {
namespace {

using engine::Object;
using Functions::Building::BuildingController;
using Functions::Building::BuildingsManager;
using World::SiteData;

Object* PointObject(Object& parent, const SiteData::FocalPoint& p) {
    Object* o = Object::Create("FocalPoint " + p.id, &parent);
    o->transform().SetPosition(p.position);
    return o;
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The focal points an inspection labels: the exterior ones, and the interior
// ones sorted onto their floors (a point on no floor shows in every inside view).
void BuildInspectionPoints(Object& building, BuildingController& c, const SiteData& site, const SiteData::Building& b) {
    Object* all = Object::Create(kInspectionFocalPointsName, &building);
    c.inspectableFocalPoints = all;
    Object* exterior = Object::Create("Exterior", all);
    c.exteriorFocalPoints = exterior;
    for (const auto& id : b.exteriorFocalPoints)
        if (const auto* p = site.FindFocalPoint(id)) PointObject(*exterior, *p);
    Object* interior = Object::Create("Interior", all);
    c.interiorFocalPoints = interior;
    for (size_t k = 0; k < b.floors.size(); ++k) {
        Object* floorPoints = Object::Create(b.floors[k].floorId, interior);
        c.floors[k].focalPoints = floorPoints;
        for (const auto& id : b.floors[k].focalPoints)
            if (const auto* p = site.FindFocalPoint(id)) PointObject(*floorPoints, *p);
    }
    for (const auto& id : b.interiorFocalPoints) {
        const bool onAFloor = std::any_of(b.floors.begin(), b.floors.end(),
                                          [&](const SiteData::Floor& f) { return Contains(f.focalPoints, id); });
        if (const auto* p = site.FindFocalPoint(id); p && !onAFloor) PointObject(*interior, *p);
    }
}

Object* Corner(Object& building, const char* name, engine::Vector2 xz, float height) {
    Object* o = Object::Create(name, &building);
    o->transform().SetPosition({xz.x, height, xz.y});
    return o;
}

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
    if (Object* exterior = o.Find("Exterior")) c->detailedExteriorObject.emplace_back(exterior);
    c->interiorInspectionObject = o.Find("Interior");
    for (const auto& f : b.floors) {
        BuildingController::Floor floor;
        floor.floorName = f.floorName;
        if (Object* geometry = o.Find("Floors/" + f.floorId)) {
            floor.floorObjectsForInspection.emplace_back(geometry);
            floor.floorHighlightedForInspection = geometry->Find("Highlight");
        }
        c->floors.push_back(std::move(floor));
    }
    BuildInspectionPoints(o, *c, site, b);
    c->viewFocusPointMin = Corner(o, "ViewFocusPointMin", b.viewFocusPointMin, site.ground.height);
    c->viewFocusPointMax = Corner(o, "ViewFocusPointMax", b.viewFocusPointMax, site.ground.height);
    if (const auto* p = site.FindFocalPoint(b.centerFocalPoint)) {
        Object* centre = PointObject(o, *p);
        centre->SetName("CenterFocalPoint");
        c->centerFocalPoint = centre;
    }
    return c;
}

}  // namespace

BuildingsManager* BuildBuildings(engine::Runtime& rt, Object* site) {
    auto* manager = rt.CreateObject("Buildings")->AddComponent<BuildingsManager>();
    auto* root = site ? site->GetComponent<World::SiteRoot>() : nullptr;
    if (!root) return manager;
    for (const auto& b : root->data.buildings) {
        Object* o = site->Find("Buildings/" + b.buildingId);
        if (!o) {
            engine::Log::Error("[Buildings] The drawn site has no building \"" + b.buildingId + "\".");
            continue;
        }
        manager->buildingControllers.emplace_back(BuildBuilding(*o, root->data, b));
    }
    return manager;
}

}  // namespace Velmara3D::Scenes
