// SPDX-License-Identifier: MIT
#include "src/modes/NavigationMode/PersonNavigationModeController.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/modes/InstanceDictionary.h"
#include "src/modes/PoseJson.h"
#include "src/ui/function_bar/FunctionBar.h"
#include "src/world/focal/NavigationDestination.h"
#include "src/world/roads/RoadNetManager.h"

namespace Velmara3D::Modes::NavigationMode {
namespace {

using Json = nlohmann::ordered_json;
using Modes::ReadVector;
using Modes::VectorJson;
using Functions::Inspection::FocalPoint;
using Functions::Inspection::IInspectable;
using Functions::Inspection::NavigationDestination;
using Functions::Navigation::RoadSystem::NavigationPath;
using Functions::Navigation::RoadSystem::RoadNetManager;


}  // namespace

// Leads the walking person to a focal point by drawing a searched route and a straight line to the
// target. The entry parameter supplies the destination, the parent person view supplies the body,
// and FindPath needs both before it can ask the road net. The answer comes back through a callback
// that replaces pathResult and redraws the route line. Saving writes that same pathResult with the
// destination and start, and restoring refills them without a new search.
PersonViewMode::PersonViewModeController* PersonNavigationModeController::ParentMode() const {
    return dynamic_cast<PersonViewMode::PersonViewModeController*>(parentMode.get());
}

void PersonNavigationModeController::OnModeInitializedAsLocalPlayer(const ModeParameter& parameter) {
    if (engine::Object* own = nonPlayerObject.get()) own->SetActive(true);  // the owner's lines
    // The pointer form of any_cast yields null instead of throwing when the parameter is empty or
    // holds another type, so an entry with the default parameter of GotoMode ends at the log line
    // below.
    const auto* pair = std::any_cast<NavigationDestination>(&parameter);
    if (!pair || !pair->focalPoint) {
        engine::Log::Info("[PersonNavigationModeController] Entered without a destination; no route is searched.");
        return;
    }
    destinationFocalPoint = pair->focalPoint;
    DestinationFocalPointBelonging = pair->belonging;
    destination = &pair->focalPoint->object();
    // FindPath and RouteGoal read destination, so it has to be set before this call.
    FindPath();
    // Draws whatever pathResult holds at this moment; an answer that arrives later is drawn by the
    // callback in FindPath.
    RefreshLine();
    UI::FunctionBar* bar = UI::FunctionBar::instance;
    if (bar && modeFunctionGroup && !modeFunctionGroup->functions.empty())
        bar->OpenWindow(modeFunctionGroup, modeFunctionGroup->functions.front());
}

// Casts a ray straight down from the focal point and takes the first hit within
// rayCastMaxDistanceToGround. With the default of 5, a point at height 10 over ground at 8.5 gives
// a goal at 8.5; over ground at 3 the ray ends too early and the point itself is the goal. The
// zero vector returned without a destination never reaches the road net, because FindPath checks
// for one first.
engine::Vector3 PersonNavigationModeController::RouteGoal() const {
    const engine::Object* target = destination.get();
    if (!target) return {};
    const engine::Vector3 goal = target->transform().position();
    engine::physics::PhysicsWorld* world = engine::physics::PhysicsWorld::Of(*target);
    if (!world) return goal;
    if (auto hit = world->Raycast(goal, {0, -1, 0}, rayCastMaxDistanceToGround)) return hit->point;
    return goal;
}

void PersonNavigationModeController::FindPath() {
    PersonViewMode::PersonViewModeController* person = ParentMode();
    engine::Transform* body = person ? person->BodyTransform() : nullptr;
    RoadNetManager* net = RoadNetManager::Instance;
    if (!body || !destination || !net) {
        engine::Log::Warning("[PersonNavigationModeController.FindPath] No body, destination or road net.");
        return;
    }
    // Kept as a field because SerializeModeState saves it; the direct line uses the body's current
    // position instead.
    startPosition = body->position();
    // The answer may come after this component is gone, so the callback captures a Ref and drops
    // the route when it no longer resolves.
    engine::Ref<PersonNavigationModeController> self(this);
    auto arrived = [self](NavigationPath path) {
        if (PersonNavigationModeController* mode = self.get()) {
            mode->pathResult = std::move(path);
            mode->RefreshLine();
        }
    };
    // Both ends are read once, here: walking on does not move the start of the route or trigger
    // another search.
    StartRoutine(net->NavigateFreely(startPosition, RouteGoal(), arrived));
}

void PersonNavigationModeController::RefreshLine() {
    if (auto* line = navigationPathLine.get()) line->SetPositions(pathResult.ToVector3List());
}

void PersonNavigationModeController::Update() {
    Mode::Update();
    // The body moves between updates, so the direct line is rebuilt each time, while the route
    // line changes only when RefreshLine is called.
    UpdateDirectLine();
}

void PersonNavigationModeController::UpdateDirectLine() {
    engine::render::LineRenderer* line = directToDestinationLine.get();
    if (!line) return;
    PersonViewMode::PersonViewModeController* person = ParentMode();
    engine::Transform* body = person ? person->BodyTransform() : nullptr;
    const engine::Object* target = destination.get();
    // Without both ends there is nothing to point at.
    if (!body || !target) {
        line->SetPositions({});
        return;
    }
    // Both ends get the same shift, which lifts the line without tilting it: by default, ends at
    // heights 1 and 3 are drawn at 1.2 and 3.2.
    line->SetPositions({body->position() + lineShift, target->transform().position() + lineShift});
}

std::optional<std::string> PersonNavigationModeController::SerializeModeState() {
    FocalPoint* point = destinationFocalPoint.get();
    IInspectable* belonging = DestinationFocalPointBelonging.get();
    engine::Object* belongingObject = belonging ? belonging->Object() : nullptr;
    // The state holds bare instance ids, so both objects are entered in InstanceDictionary, where
    // DeserializeModeState looks them up. The belonging is entered as its object, not as the
    // inspectable, because the restore fetches an engine::Object and takes the component from it.
    if (point) InstanceDictionary::Set(point);
    if (belongingObject) InstanceDictionary::Set(belongingObject);
    Json state;
    state["path"] = pathResult.ToJson();
    state["focalPoint"] = point ? point->GetInstanceID() : kNoInstanceId;
    state["destinationFocalPointBelonging"] = belongingObject ? belongingObject->GetInstanceID() : kNoInstanceId;
    state["startPosition"] = VectorJson(startPosition);
    return state.dump(2);
}

void PersonNavigationModeController::DeserializeModeState(const std::optional<std::string>& text) {
    try {
        // Thrown inside the try so that an absent state ends in the same logged error as a
        // malformed one.
        if (!text) throw std::invalid_argument("no state");
        Json state = Json::parse(*text);
        RoadNetManager* net = RoadNetManager::Instance;
        // The saved route can only be read against a road net, so this check comes before any
        // field is changed.
        if (!net) throw std::runtime_error("no road net to read the route against");
        std::optional<NavigationPath> path = NavigationPath::FromJson(state.at("path").get<std::string>(), *net);
        if (!path) throw std::invalid_argument("the route is not in its text form");
        pathResult = std::move(*path);
        const int64_t pointId = state.at("focalPoint").get<int64_t>();
        FocalPoint* point = pointId == kNoInstanceId ? nullptr : InstanceDictionary::Get<FocalPoint>(pointId);
        // kNoInstanceId means that no destination was saved and clears the current one; any other
        // id that finds nothing is an error.
        if (pointId != kNoInstanceId && !point)
            throw std::invalid_argument("no focal point has the instance id " + std::to_string(pointId));
        destinationFocalPoint = point;
        destination = point ? &point->object() : nullptr;
        const int64_t belongingId = state.at("destinationFocalPointBelonging").get<int64_t>();
        engine::Object* belonging =
            belongingId == kNoInstanceId ? nullptr : InstanceDictionary::Get<engine::Object>(belongingId);
        if (belongingId != kNoInstanceId && !belonging)
            throw std::invalid_argument("no object has the instance id " + std::to_string(belongingId));
        // An object that is found but carries no IInspectable gives a null belonging, not an
        // error.
        DestinationFocalPointBelonging = belonging ? belonging->GetComponent<IInspectable>() : nullptr;
        startPosition = ReadVector(state.at("startPosition").get<std::string>());
        // Placed last, so the line is redrawn only once every field has been read.
        RefreshLine();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[PersonNavigationModeController.DeserializeModeState] ") + e.what());
    }
}

}  // namespace Velmara3D::Modes::NavigationMode
