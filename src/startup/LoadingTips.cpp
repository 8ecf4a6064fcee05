// SPDX-License-Identifier: MIT
#include "src/startup/LoadingTips.h"

#include "src/ui/UIInterfaceManager.h"

namespace Velmara3D::UI::LoadingScenes {

// Builds a fixed set of three tips and hands it to panels. The runtime-wide overload passes each
// hub's panel to the single-panel one, which ignores null, so a hub without a loading panel is
// passed over.
LoadingTipData ProgramLoadingTips() {
    return {{{"", "loading-tip-host"}, {"", "loading-tip-remember"}, {"", "loading-tip-visitor"}}};
}

void ConfigureLoadingTips(LoadingCanvas* panel) {
    if (panel && panel->loadingTipData.loadingTips.empty())
        panel->loadingTipData = ProgramLoadingTips();
}

void ConfigureLoadingTips(engine::Runtime& runtime) {
    for (UIInterfaceManager* hub : runtime.FindObjectsOfType<UIInterfaceManager>(true))
        ConfigureLoadingTips(hub->loadingCanvas.get());
}

}  // namespace Velmara3D::UI::LoadingScenes
