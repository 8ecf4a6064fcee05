// SPDX-License-Identifier: MIT
#pragma once
// A tooltip that follows the pointer while it is over this element: pointer enter
// (ShowTip) creates the hub's tip template under the hub's main canvas with
// `floatingTipText`, pointer exit (DestroyTip) removes it. While a tip exists it sits at the
// pointer plus the hub's offset. A tip never outlives its element: disabling the element
// removes it, and showing again replaces the old one.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "src/ui/localization/LocalizedString.h"

namespace Velmara3D::UI::Basic {

class FloatingTip : public engine::Component,
                    public engine::ui::IPointerEnterHandler,
                    public engine::ui::IPointerExitHandler {
  public:
    engine::Ref<engine::Object> _floatingTipInstance;
    Localization::LocalizedString floatingTipText;
    engine::Ref<engine::Object> _layoutParent;

    void ShowTip();
    void DestroyTip();

    void Start() override;
    void Update() override;
    void OnDisable() override { DestroyTip(); }
    void OnPointerEnter(engine::ui::PointerEventData&) override { ShowTip(); }
    void OnPointerExit(engine::ui::PointerEventData&) override { DestroyTip(); }

  private:
    void Place();
};

}  // namespace Velmara3D::UI::Basic
