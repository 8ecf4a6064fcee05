// SPDX-License-Identifier: MIT
#pragma once
// The flight screen's status line. DroneAppUI sets `statusType` and
// `displayText` (a text id) every frame; a normal status shows the text
// plainly, a warning or an error shows it in the alarm box in that type's
// colours. Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "src/ui/localization/LocalizedText.h"

namespace Tolvik::VavodIdudazore {

enum class StatusType { normal = 0, warningA = 1, warningB = 2, error = 3 };

class FlightStatusMonitor : public engine::Component {
  public:
    engine::Ref<engine::Object> alarmBox;
    engine::Ref<engine::ui::Image> alarmImage;
    engine::Ref<Velmara3D::UI::Basic::Localization::LocalizedText> alarmText;
    engine::Ref<Velmara3D::UI::Basic::Localization::LocalizedText> normalText;
    engine::Color warningABackground{0.95f, 0.75f, 0.1f, 0.9f};
    engine::Color warningBBackground{0.95f, 0.5f, 0.1f, 0.9f};
    engine::Color errorBackground{0.85f, 0.1f, 0.1f, 0.9f};
    engine::Color warningAFore{0.1f, 0.1f, 0.1f, 1};
    engine::Color warningBFore{1, 1, 1, 1};
    engine::Color errorFore{1, 1, 1, 1};
    std::string displayText;
    StatusType statusType = StatusType::normal;

    void Update() override;
};

}  // namespace Tolvik::VavodIdudazore
