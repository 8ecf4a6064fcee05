// SPDX-License-Identifier: MIT
#pragma once
// Keeps this element's size at a target element's size plus `compensation`, every frame, on
// the axes switched on (both by default).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Velmara3D::UI::Basic {

class AutoSizeFitter : public engine::Component {
  public:
    engine::Ref<engine::Object> targetRectTransform;
    engine::ui::RectTransform* _rectTransform = nullptr;
    engine::Vector2 compensation{};
    bool vertical = true;
    bool horizontal = true;

    void Awake() override { _rectTransform = engine::ui::GetRectTransform(gameObject()); }
    void Update() override {
        auto* target = engine::ui::GetRectTransform(targetRectTransform.get());
        if (!target || !_rectTransform) return;
        engine::Vector2 size = target->rect().size();
        if (horizontal) _rectTransform->SetSizeWithCurrentAnchors(true, size.x + compensation.x);
        if (vertical) _rectTransform->SetSizeWithCurrentAnchors(false, size.y + compensation.y);
    }
};

}  // namespace Velmara3D::UI::Basic
