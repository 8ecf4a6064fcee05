// SPDX-License-Identifier: MIT
#include "src/menu/AboutPanel.h"

#include "engine/ui/UiTweens.h"

namespace Velmara3D::UI::Menu {

// Rewinds the page and restarts its fade at each enable, then scrolls it by frame time, so the
// pace does not depend on the frame rate.
void AboutPanel::OnEnable() {
    if (auto* scroll = scrollView.get()) scroll->SetVerticalNormalizedPosition(1);
    if (auto* group = canvasGroup.get()) {
        // Hidden at once, because the tween starts only after the delay.
        group->alpha = 0;
        engine::TweenOptions options;
        options.delay = fadeInDelay;
        engine::ui::TweenAlpha(*group, 1, fadeIn, options);
    }
}

void AboutPanel::Update() {
    if (auto* scroll = scrollView.get())
        scroll->SetVerticalNormalizedPosition(scroll->verticalNormalizedPosition() +
                                              scrollSpeed * static_cast<float>(runtime().time().deltaTime));
}

}  // namespace Velmara3D::UI::Menu
