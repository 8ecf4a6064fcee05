// SPDX-License-Identifier: MIT
#include "src/modes/DroneMode/DronePreparationModeController.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "src/app/GizmoHelper.h"
#include "src/modes/ModesManager.h"
#include "src/modes/PersonViewMode/PersonViewModeController.h"

namespace Tolvik::VavodIdudazore {
namespace {

using Velmara3D::Modes::PersonViewMode::PersonViewModeController;

constexpr engine::Color kDebugRayColour{1, 0, 0, 1};

// NaN and infinity fail as well as zero and negative values, so a step that passes moves its probe
// loop on by a finite amount.
bool Positive(float v) { return std::isfinite(v) && v > 0; }

}  // namespace

// The switch has no default, so a code that is no verdict, such as 3, falls out of it and shares
// the text of TooFar.
const char* TakeOffVerdictText(int code) {
    switch (static_cast<TakeOffVerdict>(code)) {
        case TakeOffVerdict::HorizontalObstacle:
            return "drone-preparation-horizontal-obstacle";
        case TakeOffVerdict::Bump:
            return "drone-preparation-bump";
        case TakeOffVerdict::UpperObstacle:
            return "drone-preparation-upper-obstacle";
        case TakeOffVerdict::TooClose:
            return "drone-preparation-too-close";
        case TakeOffVerdict::Ready:
            return "drone-preparation-ready";
        case TakeOffVerdict::TooFar:
            break;
    }
    return "drone-preparation-too-far";
}

PersonViewModeController* DronePreparationModeController::ParentMode() const {
    return dynamic_cast<PersonViewModeController*>(parentMode.get());
}

std::optional<std::string> DronePreparationModeController::InvalidSetting() const {
    if (!Positive(horizontalSteps)) return std::string("horizontalSteps");
    if (!Positive(verticalSteps)) return std::string("verticalSteps");
    if (!std::isfinite(droneExtent.x) || !std::isfinite(droneExtent.z)) return std::string("droneExtent");
    return std::nullopt;
}

// The first failing test decides: level rays around the spot, then downward rays over the
// footprint, then the evenness of what those hit. A spot with both a wall nearby and uneven ground
// reports HorizontalObstacle. The settings are checked before the loops because the loops advance
// by them.
int DronePreparationModeController::ValidateTakeOffPosition(engine::Vector3 p) const {
    engine::physics::PhysicsWorld* world = engine::physics::PhysicsWorld::Of(object());
    if (!world || InvalidSetting()) return static_cast<int>(TakeOffVerdict::TooFar);
    // Steps of 30 degrees give 12 level rays, at 0, 30 and so on to 330.
    for (float a = 0; a < 360; a += horizontalSteps) {
        const engine::Vector3 direction = engine::Quaternion::Euler(0, a, 0) * engine::Vector3::Forward();
        if (world->Raycast(p, direction, droneTakeOffSafeRadius, layerMask))
            return static_cast<int>(TakeOffVerdict::HorizontalObstacle);
    }
    const float height = static_cast<float>(upperSafeDistance);
    std::vector<float> distances;
    // The upper bounds are exclusive: a half size of 0.5 with a step of 0.25 probes the offsets
    // -0.5, -0.25, 0 and 0.25 on each axis, 16 rays in all.
    for (float x = p.x - droneExtent.x; x < p.x + droneExtent.x; x += verticalSteps)
        for (float z = p.z - droneExtent.z; z < p.z + droneExtent.z; z += verticalSteps) {
            // The ray starts the free height above the spot and reaches 1 m below it. With a
            // height of 3, level ground is hit at 3, a hit nearer than 2.9 is an obstacle, and no
            // hit within 4 means the ground drops away.
            std::optional<engine::physics::RaycastHit> hit =
                world->Raycast({x, p.y + height, z}, engine::Vector3::Down(), height + 1, layerMask);
            if (!hit) return static_cast<int>(TakeOffVerdict::Bump);
            if (hit->distance < height - kUpperTolerance) return static_cast<int>(TakeOffVerdict::UpperObstacle);
            distances.push_back(hit->distance);
        }
    // Distances are compared with the first ray's only: with 0.03 allowed and a first distance of
    // 3.00, 3.02 passes and 3.04 is a bump.
    for (float d : distances)
        if (std::fabs(d - distances.front()) > maxBumpAllowed) return static_cast<int>(TakeOffVerdict::Bump);
    return static_cast<int>(TakeOffVerdict::Ready);
}

int DronePreparationModeController::JudgeViewHit(const engine::physics::RaycastHit* hit) const {
    // The negated greater-than also turns away a NaN normal. A dot product of 0.8 is a slope of
    // about 37 degrees.
    if (!hit || !(engine::Vector3::Dot(engine::Vector3::Up(), hit->normal) > kFacingUpDot))
        return static_cast<int>(TakeOffVerdict::TooFar);
    if (hit->distance < minRayDistance) return static_cast<int>(TakeOffVerdict::TooClose);
    return ValidateTakeOffPosition(hit->point);
}

void DronePreparationModeController::OnModeInitializedAsLocalPlayer(const Velmara3D::Modes::ModeParameter&) {
    if (engine::Object* own = nonPlayerObject.get()) own->SetActive(true);
}

// The perspective is remembered before it is switched to first person; Submit and Quit hand the
// remembered value back.
void DronePreparationModeController::Start() {
    ModeStart();
    if (!isOwned()) return;
    if (PersonViewModeController* person = ParentMode()) {
        previousThirdPersonViewState = person->IsThirdPersonView();
        person->SetThirdPersonView(false);
    }
}

// The order matters: the view ray sets _state, ShowResult turns it into allow, and only then are
// the buttons read, so Confirm acts on this frame's verdict and not on the last one's.
void DronePreparationModeController::Update() {
    SyncUserInfoStep();
    if (!isOwned()) return;
    PersonViewModeController* person = ParentMode();
    engine::Transform* body = person ? person->BodyTransform() : nullptr;
    const float yaw = body ? body->eulerAngles().y : 0;
    engine::physics::RaycastHit hit;
    const bool found = person && person->PersonRayCast(maxRayDistance, layerMask, hit);
    _state = JudgeViewHit(found ? &hit : nullptr);
    // This repeats the slope test of JudgeViewHit but not its other checks, so the preview also
    // appears, in the error material, on ground that is too close, uneven or blocked.
    if (found && engine::Vector3::Dot(engine::Vector3::Up(), hit.normal) > kFacingUpDot) {
        if (body)
            Velmara3D::Debugging::GizmoHelper::DrawGizmo(
                Velmara3D::Debugging::Gizmo(hit.point, body->position(), kDebugRayColour));
        if (engine::Object* centre = droneTransformCenter.get()) {
            centre->transform().SetPosition(hit.point);
            centre->transform().SetEulerAngles({0, yaw, 0});
        }
        if (engine::Object* preview = droneModel.get()) preview->SetActive(true);
    } else if (engine::Object* preview = droneModel.get()) {
        preview->SetActive(false);
    }
    ShowResult();
    if (auto* proxy = inputProxy.get()) {
        if (proxy->GetButtonDown("Confirm"))
            Submit();
        else if (proxy->GetButtonDown("Cancel"))
            Quit();
    }
}

void DronePreparationModeController::ShowResult() {
    allow = _state == static_cast<int>(TakeOffVerdict::Ready);
    if (auto* text = resultText.get()) {
        if (auto* label = text->textDisplay.get() ? text->textDisplay.get() : text->GetComponent<engine::ui::Text>())
            label->color = allow ? normalColor : errorColor;
        const char* id = TakeOffVerdictText(_state);
        if (text->text.id != std::optional<std::string>(id)) text->text = id;
    }
    for (auto& mesh : droneMeshes)
        if (auto* renderer = mesh.get()) renderer->material = allow ? normalMaterial : errorMaterial;
    if (auto* button = allowButton.get()) button->SetInteractable(allow);
}

void DronePreparationModeController::Submit() {
    if (!allow) return;
    // Pose and parent are read before GoBack, so nothing that leaving does to this mode can change
    // what is handed on.
    engine::Object* pose = realDroneTransform.get();
    const engine::Vector3 position = pose ? pose->transform().position() : engine::Vector3{};
    const engine::Vector3 euler = pose ? pose->transform().eulerAngles() : engine::Vector3{};
    PersonViewModeController* person = ParentMode();
    GoBack();
    if (person) person->SetThirdPersonView(previousThirdPersonViewState);
    // The pair's type and order, position then Euler angles, must match what
    // DroneSimulationModeController casts its parameter to; on a mismatch in type the drone is not
    // placed.
    if (auto* modes = Velmara3D::Modes::ModesManager::Instance())
        modes->GotoMode(kDroneSimulationModeId, std::pair<engine::Vector3, engine::Vector3>(position, euler));
}

void DronePreparationModeController::Quit() {
    if (PersonViewModeController* person = ParentMode()) person->SetThirdPersonView(previousThirdPersonViewState);
    GoBack();
}

}  // namespace Tolvik::VavodIdudazore
