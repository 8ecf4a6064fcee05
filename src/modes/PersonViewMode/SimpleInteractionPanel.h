// SPDX-License-Identifier: MIT
#pragma once
// A small panel with one text: what a target shows as its own panel under
// the probe's custom panel root. The template builds the label; the target
// sets its text. Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::Modes::PersonViewMode {

inline constexpr const char* kSimpleInteractionPanelTemplate = "SimpleInteractionPanel";

class SimpleInteractionPanel : public engine::Component {
  public:
    engine::Ref<UI::Basic::Localization::LocalizedText> label;
};

// Registers the panel's template: a dark strip below the screen centre with
// one label, as an interface object (it goes under a canvas).
void RegisterSimpleInteractionPanelTemplate(engine::Runtime& rt);

}  // namespace Velmara3D::Modes::PersonViewMode
