// SPDX-License-Identifier: MIT
#include "src/ui/widgets/BottomPromptBox.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/SmoothDamp.h"

namespace Velmara3D::UI::Basic {

// Fades the prompt by moving its group's alpha a step toward 1 or 0 each frame; `_velocity`
// carries the speed between frames, so flipping `isShow` in mid-fade bends the glide instead of
// restarting it.
void BottomPromptBox::Start() {
    _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    if (!label) label = object().GetComponentInChildren<Localization::LocalizedText>(true);
}

void BottomPromptBox::Update() {
    engine::ui::CanvasGroup* g = _canvasGroup.get();
    if (!g) return;
    float dt = static_cast<float>(runtime().time().deltaTime);
    g->alpha = engine::SmoothDamp(g->alpha, isShow ? 1.0f : 0.0f, _velocity, smoothTime,
                                  engine::kNoSpeedLimit, dt);
}

}  // namespace Velmara3D::UI::Basic
