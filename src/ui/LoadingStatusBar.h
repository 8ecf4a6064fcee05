// SPDX-License-Identifier: MIT
#pragma once
// The status line, progress bar and percentage of the global loading panel.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::UI {

// Writers set `progress`, `statusTextId` and `progressTextId` at any time; every frame the
// labels show the two ids (without parameters; an empty id shows an empty text) and the bar
// shows `progress`. Main thread only.
class LoadingStatusBar : public engine::Component {
public:
    engine::Ref<Basic::Localization::LocalizedText> statusText;
    engine::Ref<Basic::Localization::LocalizedText> progressText;
    // Shows `progress` (the slider keeps its value within its range, 0..1).
    engine::Ref<engine::ui::Slider> progressBar;
    float progress = 0;  // 0..1, not clamped here
    std::string statusTextId;
    std::string progressTextId;

    void Update() override;
};

}  // namespace Velmara3D::UI
