// SPDX-License-Identifier: MIT
#include "src/ui/LoadingCanvas.h"

#include "src/app/AnimatorUtility.h"
#include "src/ui/PickLoadingTip.h"
#include "src/ui/ProgressPercentText.h"

namespace Velmara3D::UI {

// Passes requests to the animator as an integer and reads the panel's phase back from the
// animator's state name, so no separate open or closed flag is kept here. Progress and status are
// only stored on the status bar, whose own Update puts them on the labels and slider. Tips are the
// exception: RefreshTip writes straight to the tip's text and image.
void LoadingCanvas::Show() {
    object().SetActive(true);
    // A Show during a fade or while the panel is open keeps the tip already on screen.
    if (GetState() == LoadingPanelState::Closed) RefreshTip();
    if (animator) animator->SetInteger(LoadingPanelAnimator::kStateParameter, 1);
}

void LoadingCanvas::Hide() {
    if (animator) animator->SetInteger(LoadingPanelAnimator::kStateParameter, 2);
}

LoadingPanelState LoadingCanvas::GetState() const {
    using Utility::AnimatorUtility;
    const LoadingPanelAnimator* states = animator.get();
    if (AnimatorUtility::MatchStateName(states, LoadingPanelAnimator::kHidden))
        return LoadingPanelState::Closed;
    if (AnimatorUtility::MatchStateName(states, LoadingPanelAnimator::kShown))
        return LoadingPanelState::Open;
    if (AnimatorUtility::MatchStateName(states, LoadingPanelAnimator::kFadeIn))
        return LoadingPanelState::Opening;
    if (AnimatorUtility::MatchStateName(states, LoadingPanelAnimator::kFadeOut))
        return LoadingPanelState::Closing;
    return LoadingPanelState::Closed;
}

void LoadingCanvas::SetProgress(float p) {
    if (!loadingStatusBar) return;
    // The raw value goes to both: 1.5 fills the slider only to its end, while the text reads
    // "150%".
    loadingStatusBar->progress = p;
    loadingStatusBar->progressTextId = ProgressPercentText(p);
}

void LoadingCanvas::SetState(std::string id) {
    if (loadingStatusBar) loadingStatusBar->statusTextId = std::move(id);
}

void LoadingCanvas::RefreshTip() {
    const auto& tips = loadingTipData.loadingTips;
    auto index = PickLoadingTip(static_cast<int>(tips.size()), currentTip, [this](int count) {
        // Both bounds are inclusive, so 3 tips draw from 0 to 2.
        return std::uniform_int_distribution<int>(0, count - 1)(random_);
    });
    if (!index) {
        // Without tips there is no picture to show: an empty image would draw a plain box.
        if (tipImage) tipImage->SetEnabled(false);
        return;
    }
    currentTip = *index;
    const LoadingTip& tip = tips[static_cast<size_t>(*index)];
    if (tipText) tipText->text = Basic::Localization::LocalizedString(tip.text);
    if (tipImage) {
        tipImage->sprite = tip.image;
        tipImage->SetEnabled(!tip.image.empty());
    }
}

void LoadingCanvas::Start() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::ui::CanvasGroup>();
}

void LoadingCanvas::Update() {
    // Written every frame, so a SetActive made on these bars elsewhere lasts only until the next
    // Update.
    if (loadingBar) loadingBar->SetActive(showLoadingBar);
    if (tipBar) tipBar->SetActive(showLoadingBar);
}

}  // namespace Velmara3D::UI
