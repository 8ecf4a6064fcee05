// SPDX-License-Identifier: MIT
#pragma once
// One destination entry of the information panel: the focal point's name
// and a start button that asks the panel to navigate there. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::Functions::Inspection {

class FocalPoint;
class InfoInspectionPanel;

class NavigationDestinationPicker : public engine::Component {
  public:
    engine::Ref<UI::Basic::Localization::LocalizedText> label;
    engine::Ref<engine::ui::Button> startButton;
    engine::Ref<FocalPoint> target;
    engine::Ref<InfoInspectionPanel> infoInspectionPanel;

    // Takes its panel and shows the target's name.
    void Init(InfoInspectionPanel* parent);
    // The panel's StartNavigation toward `target`; nothing without a panel.
    void StartNavigation();
};

}  // namespace Velmara3D::Functions::Inspection
