// SPDX-License-Identifier: MIT
#pragma once
// Makes room for a scroll view's bars: every frame this element's right edge comes in by
// `rightInset` while the right bar is active and its bottom edge up by `bottomInset` while the
// bottom bar is active (offsets from its anchors; 0 otherwise).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Velmara3D::UI::Basic {

class ScrollRectBarManager : public engine::Component {
  public:
    engine::Ref<engine::Object> rightScrollBar;
    engine::Ref<engine::Object> bottomScrollBar;
    float rightInset = 0;
    float bottomInset = 0;
    engine::ui::RectTransform* _rectTransform = nullptr;

    void Awake() override { _rectTransform = engine::ui::GetRectTransform(gameObject()); }
    void Update() override {
        if (!_rectTransform) return;
        bool right = rightScrollBar && rightScrollBar->activeInHierarchy();
        bool bottom = bottomScrollBar && bottomScrollBar->activeInHierarchy();
        _rectTransform->SetOffsetMax({right ? -rightInset : 0.0f, 0});
        _rectTransform->SetOffsetMin({0, bottom ? bottomInset : 0.0f});
    }
};

}  // namespace Velmara3D::UI::Basic
