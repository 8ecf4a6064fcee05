// SPDX-License-Identifier: MIT
#pragma once
// A hover prompt: while the pointer is over this element the status bar shows `promptText`;
// leaving clears the bar's temporary status (whoever set it).

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "src/ui/localization/LocalizedString.h"

namespace Velmara3D::UI::Basic {

class StatusBarPrompt : public engine::Component,
                        public engine::ui::IPointerEnterHandler,
                        public engine::ui::IPointerExitHandler {
  public:
    Localization::LocalizedString promptText;

    void OnPointerEnter(engine::ui::PointerEventData& d) override;
    void OnPointerExit(engine::ui::PointerEventData& d) override;
};

}  // namespace Velmara3D::UI::Basic
