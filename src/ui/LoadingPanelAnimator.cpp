// SPDX-License-Identifier: MIT
#include "src/ui/LoadingPanelAnimator.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Velmara3D::UI {

// Splits a fade into a request and its execution: SetInteger only stores the wanted side, then
// Update changes the state, moves the alpha and hands the result to the canvas group through
// Apply.
void LoadingPanelAnimator::SetInteger(std::string_view name, int value) {
    if (name == kStateParameter) stateParameter_ = value;
}

int LoadingPanelAnimator::GetInteger(std::string_view name) const {
    return name == kStateParameter ? stateParameter_ : 0;
}

void LoadingPanelAnimator::Awake() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    // Applied before the first Update, so the group starts at alpha 0 and lets the pointer
    // through.
    Apply();
}

void LoadingPanelAnimator::Update() {
    const float dt = static_cast<float>(runtime().time().unscaledDeltaTime);
    const bool wantShown = stateParameter_ == 1;
    const bool wantHidden = stateParameter_ == 2;
    // The initial parameter 0 matches neither request, so the panel stays hidden until asked.
    if ((state_ == kHidden || state_ == kFadeOut) && wantShown) state_ = kFadeIn;
    if ((state_ == kShown || state_ == kFadeIn) && wantHidden) state_ = kFadeOut;

    if (state_ == kFadeIn) {
        // With 0.3 seconds, a 0.1 second frame adds about a third; a zero duration jumps straight
        // to 1 without dividing.
        alpha_ = fadeInDuration > 0 ? std::min(1.0f, alpha_ + dt / fadeInDuration) : 1.0f;
        if (alpha_ >= 1) state_ = kShown;
    } else if (state_ == kFadeOut) {
        alpha_ = fadeOutDuration > 0 ? std::max(0.0f, alpha_ - dt / fadeOutDuration) : 0.0f;
        if (alpha_ <= 0) state_ = kHidden;
    }
    Apply();
}

void LoadingPanelAnimator::Apply() {
    if (!canvasGroup) return;
    canvasGroup->alpha = alpha_;
    canvasGroup->blocksRaycasts = state_ != kHidden;
}

}  // namespace Velmara3D::UI
