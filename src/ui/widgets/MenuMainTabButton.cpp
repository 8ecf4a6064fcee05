// SPDX-License-Identifier: MIT
#include "src/ui/widgets/MenuMainTabButton.h"

#include <algorithm>

namespace Velmara3D::UI::Basic {

// Runs the base tab's step first, then eases the underline's horizontal scale.
void MenuMainTabButton::Start() {
    TabButton::Start();
    _rt = engine::ui::GetRectTransform(gameObject());
}

void MenuMainTabButton::Update() {
    TabButton::Update();
    engine::Object* l = line.get();
    if (!l) return;
    float x = l->transform().localScale().x;
    // With lerp 0.2 and the tab on, x goes 0, 0.2, 0.36 and onward.
    x += std::clamp(lerp, 0.0f, 1.0f) * ((ison ? 1.0f : 0.0f) - x);
    l->transform().SetLocalScale({x, 1, 1});
}

}  // namespace Velmara3D::UI::Basic
