// SPDX-License-Identifier: MIT
#include "src/modes/OverviewMode/OverviewModeController.h"

#include "src/app/CameraActivationManager.h"
#include "src/modes/ModesManager.h"
#include "src/ui/widgets/StatusBar.h"

namespace Velmara3D::Modes::OverviewMode {

void OverviewModeController::Update() {
    if (!_goBackButtonHided) {
        // No local player on a dedicated server, nor before the local player starts.
        ModesManager* local = ModesManager::Instance();
        if (local && local->initialMode == modeId) {
            if (engine::Object* button = goBackButton.get()) button->SetActive(false);
            _goBackButtonHided = true;
        }
    }
    // Other players' overviews run this step too; the status line is this user's.
    if (isOwned())
        if (auto* status = UI::Basic::StatusBar::instance) status->constantStatusText = kOverviewStatusText;
}

void OverviewModeController::ActivateOverviewCamera() {
    auto* cameras = CameraManagements::CameraActivationManager::Instance;
    if (cameras && overviewCamera) cameras->ActivateCamera(overviewCamera.get());
}

void OverviewModeController::OnModeInitializedAsLocalPlayer(const ModeParameter&) {
    // The owner's rig and signs are built hidden, so that no other peer ever shows them.
    if (engine::Object* own = nonPlayerObject.get()) own->SetActive(true);
    ActivateOverviewCamera();
}

void OverviewModeController::OnReactivate() { ActivateOverviewCamera(); }

}  // namespace Velmara3D::Modes::OverviewMode
