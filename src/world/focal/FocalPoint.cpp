// SPDX-License-Identifier: MIT
#include "src/world/focal/FocalPoint.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/LayoutRebuilder.h"
#include "src/modes/ModesManager.h"
#include "src/world/focal/BuildingLookup.h"
#include "src/world/focal/Description.h"
#include "src/world/focal/DescriptionManager.h"

namespace Velmara3D::Functions::Inspection {

// Builds the point's label from its template, links the two to each other, and later judges from
// the camera's position whether the label may show. Init runs from Start and does nothing while a
// label is alive, so calling it again is harmless. Enabling and disabling only switch the label's
// object through the stored reference, which reads as none before Init and after the layer has
// taken the label with it.
void FocalPoint::Init() {
    if (_descriptionTemplateInstance || !descriptionManager) return;
    DescriptionManager* layer = descriptionManager.get();
    engine::Object* label = runtime().Instantiate(descriptionTemplate, &layer->object());
    Description* d = label ? label->GetComponent<Description>() : nullptr;
    if (!d) {
        engine::Log::Error("[FocalPoint.Init] The label template \"" + descriptionTemplate +
                           "\" did not build a label.");
        // The references are still unset here, so a later Init tries again from the start.
        if (label) runtime().DestroyImmediate(label);
        return;
    }
    label->SetName("Label " + object().name());  // automation scripts find a point's label by it
    _descriptionTemplateInstance = label;
    description = d;
    d->manager = layer;
    d->maxObstacleAllowed = maxObstaclesAllowed;
    layer->currentActiveDescriptions.emplace_back(d);

    d->showMoreInfoButton = hasDetailInfoButton;
    if (hasDetailInfoButton) {
        // The callback keeps its own copy of the id and does not touch the point, so it works
        // after the point is gone; a later change of targetBuildingId does not reach it.
        const std::string buildingId = targetBuildingId;
        d->onCheckMoreDetail = [buildingId] {
            engine::Log::Info(kLoadBuildingInspectionLog + buildingId);
            if (Modes::ModesManager* modes = Modes::ModesManager::Instance())
                modes->GotoMode(kBuildingInspectionModeId, BuildingLookup::InspectionParameter(buildingId));
        };
    }
    mainCamera = engine::render::MainCamera(runtime());
    d->focalPoint = this;
    d->displayTextId = pointNameTextId;
    d->detailTextId = pointDescription;
    // A point disabled before its label existed had nothing to hide in OnDisable, so the state is
    // applied here.
    if (!isActiveAndEnabled()) label->SetActive(false);
    d->RebuildCard();
}

void FocalPoint::SetLabelActive(bool on) {
    if (engine::Object* label = _descriptionTemplateInstance.get()) label->SetActive(on);
}

bool FocalPoint::GetIsObstructed() {
    engine::render::Camera* current = engine::render::MainCamera(runtime());
    if (!current) return false;
    const engine::Vector3 point = transform().position();
    const engine::render::Ray ray = current->ScreenPointToRay(
        {static_cast<float>(engine::Screen::width / 2), static_cast<float>(engine::Screen::height / 2)});
    // The ray through the screen's centre is the viewing direction; a negative product means that
    // the point lies behind the camera.
    if (engine::Vector3::Dot(ray.direction, point - current->transform().position()) < 0) return false;
    if (!mainCamera || !mainCamera->object().activeInHierarchy()) mainCamera = current;

    engine::physics::PhysicsWorld* world = engine::physics::PhysicsWorld::Of(object());
    if (!world) return true;  // nothing can stand in the way
    const engine::Vector3 toCamera = mainCamera->transform().position() - point;
    const float distance = toCamera.Magnitude();
    // Dividing by a distance near zero would give an unusable direction, so a zero vector is
    // passed instead.
    const engine::Vector3 direction = distance > kMinObstacleRayLength ? toCamera / distance : engine::Vector3{};
    const size_t obstacles = world->RaycastAll(point, direction, distance).size();
    // Both sides are signed so that a negative limit stays below every count. With a limit of 2,
    // two hits give true and three give false.
    return static_cast<long long>(obstacles) <= static_cast<long long>(maxObstaclesAllowed);
}

}  // namespace Velmara3D::Functions::Inspection
