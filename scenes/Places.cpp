// SPDX-License-Identifier: MIT
#include "scenes/Places.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/replication/NetworkIdentity.h"
#include "src/modes/NavigationMode/NavigationFunctionWindow.h"
#include "src/modes/NavigationMode/PersonNavigationModeController.h"
#include "src/world/focal/DescriptionManager.h"
#include "src/world/focal/FocalPointLabel.h"
#include "src/world/focal/InfoInspectionPanel.h"
#include "src/world/site/SiteRoot.h"

namespace Velmara3D::Scenes {

namespace Inspection = Functions::Inspection;
using Modes::NavigationMode::PersonNavigationModeController;

namespace {

// The route drawn on the ground along the roads, and the thin straight line
// from the person to the place.
constexpr engine::Color kRouteColour{0.1f, 0.85f, 1, 0.9f};
// With 0.6 against 0.08, the route is 7.5 times as wide as the direct line, so the two can be told
// apart where they run close together.
constexpr float kRouteWidth = 0.6f;
constexpr engine::Color kDirectColour{1, 0.6f, 0.15f, 0.8f};
constexpr float kDirectWidth = 0.08f;
// An upward offset that is handed to the mode as lineShift. It is separate from kRouteLift, which
// BuildNavigationMode applies itself to the route's object.
constexpr engine::Vector3 kLineShift{0, 0.15f, 0};
// The route's points lie on the ground; its ribbon is drawn this far above.
constexpr float kRouteLift = 0.08f;

// Leaves the line without points and in the renderer's default coordinate space. A caller that
// wants local points switches that off afterwards, as the route does.
engine::render::LineRenderer* AddLine(engine::Object& parent, const char* name, engine::Color colour, float width) {
    engine::Object* o = engine::Object::Create(name, &parent);
    auto* line = o->AddComponent<engine::render::LineRenderer>();
    line->color = colour;
    line->width = width;
    return line;
}

// Builds only what the parent mode does not supply: two lines for the owner and one tool button.
// It has no camera, body or input of its own, so it depends on a mode beneath it in the stack.
void BuildNavigationMode(engine::Object& root) {
    root.AddComponent<engine::net::NetworkIdentity>();
    auto* mode = root.AddComponent<PersonNavigationModeController>();
    mode->modeId = Modes::NavigationMode::kPersonNavigationModeId;
    mode->modeDisplayName = "person-navigation-mode";
    // Above the walking person: its view, body, input, prompt and buttons stay.
    mode->isDependentToParent = true;
    mode->useParentCamera = true;
    mode->requireParentInput = true;
    mode->useParentRaycastPrompt = true;
    mode->showParentFunctionButton = true;
    mode->lineShift = kLineShift;
    engine::Object* own = engine::Object::Create("OwnerOnly", &root);
    // The lines are created under an object that is already inactive, so they do not draw on a
    // peer where nothing switches it on.
    own->SetActive(false);
    mode->nonPlayerObject = own;
    engine::render::LineRenderer* route = AddLine(*own, "Route", kRouteColour, kRouteWidth);
    // Local positions under the mode (which stays at the origin), lifted off the road.
    route->useWorldSpace = false;
    // With world space off, the route's points pass through this transform: a point at y = 2 is
    // drawn at 2.08. With it on, the lift would have no effect.
    route->transform().SetLocalPosition({0, kRouteLift, 0});
    mode->navigationPathLine = route;
    mode->directToDestinationLine = AddLine(*own, "Direct", kDirectColour, kDirectWidth);

    auto unit = std::make_shared<UI::FunctionUnit>();
    unit->icon = "icons/navigation.png";
    unit->functionName = "person-navigation-mode";
    unit->functionWindow = Modes::NavigationMode::kNavigationWindowTemplate;
    unit->controlTarget = &root;
    auto group = std::make_shared<UI::FunctionGroup>();
    group->relatedMode = engine::Ref<engine::Component>(mode);
    group->groupName = "person-navigation-mode";
    group->groupId = "person-navigation";
    group->functions.push_back(unit);
    mode->modeFunctionGroup = group;
}

}  // namespace

void RegisterNavigationModeTemplate(engine::Runtime& rt) {
    Modes::NavigationMode::RegisterNavigationWindowTemplate(rt);
    rt.RegisterTemplate(kPersonNavigationModeTemplate, BuildNavigationMode);
}

// The order of the steps matters: the ids inside buildings must be collected and the group objects
// made before the points, which depend on both. The names given here are also the keys by which
// the lookups further down find the root, a group and a point.
void BuildPlaces(engine::Runtime& rt, engine::Object* site, engine::Object& mainCanvas, bool server) {
    // A null site and an object without a SiteRoot end alike: nothing is built, and no label or
    // panel template is registered.
    const World::SiteRoot* root = site ? site->GetComponent<World::SiteRoot>() : nullptr;
    if (!root) return;
    // Stays null on the server, where the points are still created but are given no layer to show
    // a label in.
    Inspection::DescriptionManager* layer = nullptr;
    if (!server) {
        Inspection::RegisterDescriptionTemplate(rt);
        Inspection::RegisterInfoInspectionPanelTemplates(rt);
        layer = Inspection::CreateDescriptionLayer(mainCanvas, kFocalPointLabelLayer);
        layer->object().SetAsFirstSibling();  // below the bars, windows and panels
    }
    // Points inside a building are seen in its inspection, not over the site.
    std::set<std::string> inside;
    // Interior ids and floor ids go into one set, so a point listed in both places, or on two
    // floors, counts once.
    for (const auto& b : root->data.buildings) {
        inside.insert(b.interiorFocalPoints.begin(), b.interiorFocalPoints.end());
        for (const auto& floor : b.floors) inside.insert(floor.focalPoints.begin(), floor.focalPoints.end());
    }
    engine::Object* points = engine::Object::Create(kFocalPointsRoot, site);
    std::vector<engine::Object*> groups;
    // groups[i] belongs to signGroups[i], which lets a point's signGroup serve directly as an
    // index. Skipping or reordering a group here would put points under the wrong object.
    for (const std::string& name : root->data.signGroups) groups.push_back(engine::Object::Create(name, points));
    for (const auto& f : root->data.focalPoints) {
        // A point whose index is out of range goes straight under the root. With three groups, 0
        // to 2 select a group, while -1 and 3 do not.
        const bool grouped = f.signGroup >= 0 && static_cast<size_t>(f.signGroup) < groups.size();
        engine::Object* o = engine::Object::Create(f.id, grouped ? groups[static_cast<size_t>(f.signGroup)] : points);
        o->transform().SetPosition(f.position);
        auto* point = o->AddComponent<Inspection::FocalPoint>();
        // A point inside a building is not given the site's layer, but its template, texts and
        // other fields are still filled in below.
        if (!inside.count(f.id)) point->descriptionManager = layer;
        point->descriptionTemplate = Inspection::kDescriptionTemplate;
        point->targetBuildingId = f.targetBuildingId;
        point->pointNameTextId = f.pointNameTextId;
        point->pointDescription = f.pointDescription;
        point->maxObstaclesAllowed = f.maxObstaclesAllowed;
        point->hasDetailInfoButton = f.hasDetailInfoButton;
    }
}

namespace {

// `site` is an optional output. It is written even when the points are missing, so test the
// returned object: if that is not null, the site is not null either.
engine::Object* SiteFocalPoints(engine::Runtime& rt, const World::SiteRoot** site = nullptr) {
    auto* root = rt.FindObjectOfType<World::SiteRoot>(true);
    if (site) *site = root;
    return root ? root->object().Find(kFocalPointsRoot) : nullptr;
}

}  // namespace

void SetSiteFocalPointGroupActive(engine::Runtime& rt, int group, bool on) {
    const World::SiteRoot* site = nullptr;
    engine::Object* points = SiteFocalPoints(rt, &site);
    // The test of `points` comes first because it also proves `site` non-null before its groups
    // are read. With two groups, 0 and 1 pass, and -1 and 2 are ignored.
    if (!points || group < 0 || static_cast<size_t>(group) >= site->data.signGroups.size()) return;
    // Switching the group's object takes all points under it along. Points without a group hang
    // directly under the root and are not affected.
    if (engine::Object* o = points->Find(site->data.signGroups[static_cast<size_t>(group)])) o->SetActive(on);
}

Functions::Inspection::FocalPoint* FindSiteFocalPoint(engine::Runtime& rt, std::string_view id) {
    engine::Object* points = SiteFocalPoints(rt);
    if (!points) return nullptr;
    // Passing true includes inactive objects, so a point is still found after its sign group has
    // been hidden. The search walks the points one by one and returns the first whose object name
    // equals the id.
    for (auto* p : points->GetComponentsInChildren<Functions::Inspection::FocalPoint>(true))
        if (p->object().name() == id) return p;
    return nullptr;
}

}  // namespace Velmara3D::Scenes
