// SPDX-License-Identifier: MIT
#pragma once
// Small helpers of the flight screen for writing into its labels.

#include <string>

#include "engine/ui/Text.h"
#include "src/ui/localization/LocalizedText.h"

namespace Tolvik::VavodIdudazore {

// Shows the text id `id` on `text` (nothing for null). The id is assigned
// only when it changed, so a label refreshed every frame is not relaid out
// every frame.
void ShowText(Velmara3D::UI::Basic::Localization::LocalizedText* text, const std::string& id);

// The label a LocalizedText writes to, or null.
engine::ui::Text* LabelOf(Velmara3D::UI::Basic::Localization::LocalizedText& text);

// Writes a plain text into `label` (nothing for null) when it changed.
void SetLabel(engine::ui::Text* label, const std::string& text);

}  // namespace Tolvik::VavodIdudazore
