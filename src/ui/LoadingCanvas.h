// SPDX-License-Identifier: MIT
#pragma once
// The global loading panel: a full-screen panel with a status line, a progress bar with its
// percentage and a random tip, faded in and out by its state machine.

#include <random>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/LoadingPanelAnimator.h"
#include "src/ui/LoadingPanelState.h"
#include "src/ui/LoadingStatusBar.h"
#include "src/ui/LoadingTipData.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::UI {

// Reached as the hub's `loadingCanvas`. After Show the state passes Opening and reaches Open;
// after Hide it passes Closing and returns to Closed; the object stays active. Status and
// progress may change at any time and show on the next frame. Main thread only.
class LoadingCanvas : public engine::Component {
public:
    engine::Ref<LoadingPanelAnimator> animator;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;  // taken at start; not used otherwise
    engine::Ref<LoadingStatusBar> loadingStatusBar;
    bool showLoadingBar = true;  // the progress bar and the tip bar are shown
    engine::Ref<engine::Object> loadingBar;
    engine::Ref<engine::Object> tipBar;
    LoadingTipData loadingTipData;
    int currentTip = -1;  // index of the tip shown last
    engine::Ref<Basic::Localization::LocalizedText> tipText;
    engine::Ref<engine::ui::Image> tipImage;

    // Activates the panel, draws a new tip when it is Closed, and asks for the shown side.
    void Show();
    // Asks for the hidden side.
    void Hide();
    // From the state machine's current state name; an unknown name counts as Closed.
    LoadingPanelState GetState() const;
    // Sets the bar's progress and its percentage text ("92%"); not clamped.
    void SetProgress(float p);
    // Sets the status line's text id; an empty id clears the line.
    void SetState(std::string id);
    // Shows a tip other than the last one (the only one when there is just one); with no tips
    // nothing changes.
    void RefreshTip();
    // Seeds the tip choice (tests).
    void SeedTips(unsigned seed) { random_.seed(seed); }

    void Start() override;
    void Update() override;

private:
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace Velmara3D::UI
