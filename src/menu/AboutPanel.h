// SPDX-License-Identifier: MIT
#pragma once
// The main menu's about page: fades in after a delay whenever it is shown,
// starting at the top, then scrolls its text by `scrollSpeed` (normalized
// position per second; the sign is the direction). Scene component; main
// thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"

namespace Velmara3D::UI::Menu {

class AboutPanel : public engine::Component {
  public:
    engine::Ref<engine::ui::ScrollRect> scrollView;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    float fadeInDelay = 1;  // seconds
    float fadeIn = 2;       // seconds
    float scrollSpeed = 50;

    void OnEnable() override;
    void Update() override;
};

}  // namespace Velmara3D::UI::Menu
