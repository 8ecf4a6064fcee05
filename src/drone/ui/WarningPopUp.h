// SPDX-License-Identifier: MIT
#pragma once
// The flight screen's pop-up with the oldest live event: DroneAppUI sets
// `isShow`, `textToDisplay` (a text id, or a fixed sentence shown as it is)
// and `warningType`; the panel shows exactly while `isShow`, its bar in the
// type's colour. Main thread only.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "src/drone/AircraftEvent.h"
#include "src/ui/localization/LocalizedText.h"

namespace Tolvik::VavodIdudazore {

class WarningPopUp : public engine::Component {
  public:
    // Indexed by AircraftEventType; a type without a colour keeps the bar's.
    std::vector<engine::Color> colors{{0.2f, 0.7f, 1, 1}, {1, 0.75f, 0.1f, 1}, {1, 0.15f, 0.1f, 1}};
    engine::Ref<Velmara3D::UI::Basic::Localization::LocalizedText> label;
    engine::Ref<engine::Object> mainPanel;
    engine::Ref<engine::ui::Image> barLine;
    bool isShow = false;
    std::string textToDisplay;
    AircraftEventType warningType = AircraftEventType::Normal;

    void Update() override;
};

}  // namespace Tolvik::VavodIdudazore
