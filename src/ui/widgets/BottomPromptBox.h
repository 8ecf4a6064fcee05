// SPDX-License-Identifier: MIT
#pragma once
// The prompt at the bottom of the screen: other code sets `isShow` and the text of `label`;
// every frame the group's alpha glides (critically damped, `smoothTime` seconds of game
// time) toward 1 while shown and 0 while hidden. At start it finds its canvas group and the
// first LocalizedText among its children.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::UI::Basic {

class BottomPromptBox : public engine::Component {
  public:
    bool isShow = false;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    float _velocity = 0;
    float smoothTime = 0.3f;
    engine::Ref<Localization::LocalizedText> label;

    void Start() override;
    void Update() override;
};

}  // namespace Velmara3D::UI::Basic
