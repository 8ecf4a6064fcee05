// SPDX-License-Identifier: MIT
#include "src/ui/TopPromptBox.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiTweens.h"

namespace Velmara3D::UI {

// Runs a prompt's whole life as one routine. Start launches it; MainCoroutine then waits, closes
// the page while a tween raises fadeOutState, waits again and destroys the object.
void TopPromptBox::Start() { StartRoutine(MainCoroutine()); }

engine::Routine TopPromptBox::MainCoroutine() {
    co_await engine::Seconds(waitTime);
    fadeOutState = 0;
    if (pageAnimationManager) pageAnimationManager->ClosePage();
    // The tween calls its lambdas on later frames, so they check a Ref instead of using a raw
    // this.
    engine::Ref<TopPromptBox> self(this);
    engine::ui::Tweens(runtime()).To(
        [self] { return self ? self->fadeOutState : 1.0f; }, 1.0f, fadeOutTime,
        [self](float v) {
            if (self) self->fadeOutState = v;
        },
        engine::TweenOptions{.target = this, .alive = [self] { return static_cast<bool>(self); }});
    co_await engine::Seconds(fadeOutTime);
    runtime().Destroy(gameObject());
}

}  // namespace Velmara3D::UI
