// SPDX-License-Identifier: MIT
#include "src/world/optimization/DistanceObjectCuller.h"

#include "engine/core/Log.h"
#include "src/app/CameraActivationManager.h"

namespace Velmara3D::Optimization {

// Shows or hides the targets by camera distance. Start only reports targets that hold the culler;
// Update asks HoldsThis again every frame, so targets added later are covered too.
bool DistanceObjectCuller::HoldsThis(const engine::Object& target) const { return object().IsChildOf(&target); }

void DistanceObjectCuller::Start() {
    for (const auto& t : targets)
        if (t && HoldsThis(*t))
            engine::Log::Warning("[DistanceObjectCuller] The target \"" + t->name() +
                                 "\" holds the culler itself; it is never switched off.");
}

void DistanceObjectCuller::Update() {
    std::optional<std::string> top = modes.topModeId ? modes.topModeId() : std::nullopt;
    if (top && *top == kInspectionModeId) {
        // Switching on cannot stop the culler, so HoldsThis is not asked here.
        for (const auto& t : targets)
            if (t && !t->activeSelf()) t->SetActive(true);
        return;
    }
    auto* cameras = CameraManagements::CameraActivationManager::Instance;
    _currentCamera = engine::Ref<engine::render::Camera>(cameras ? cameras->CurrentCamera() : nullptr);
    // Without a camera this is false and the targets are hidden; a distance of exactly maxDistance
    // still counts as near.
    const bool near =
        _currentCamera &&
        engine::Vector3::Distance(_currentCamera->transform().position(), transform().position()) <= maxDistance;
    for (const auto& t : targets)
        if (t && !HoldsThis(*t)) t->SetActive(near);
}

}  // namespace Velmara3D::Optimization
