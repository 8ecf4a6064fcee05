// SPDX-License-Identifier: MIT
#pragma once
// The status line: every frame it shows the temporary status when its id is set and not
// empty, else the constant one. `instance` is the one that woke last (one per scene); it is
// cleared when that one is destroyed. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/ui/localization/LocalizedString.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::UI::Basic {

class StatusBar : public engine::Component {
  public:
    static inline StatusBar* instance = nullptr;

    engine::Ref<Localization::LocalizedText> statusText;
    // Written by hover prompts and modes; a null or empty id shows the constant status.
    Localization::LocalizedString temporaryStatusText;
    Localization::LocalizedString constantStatusText;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void Update() override;
};

}  // namespace Velmara3D::UI::Basic
