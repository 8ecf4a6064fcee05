// SPDX-License-Identifier: MIT
#include "src/drone/ui/ShowText.h"

#include <optional>

namespace Tolvik::VavodIdudazore {

// Compares before writing, so repeated calls with the same text cost no assignment. An unchanged
// id is still assigned when the text carries parameters.
void ShowText(Velmara3D::UI::Basic::Localization::LocalizedText* text, const std::string& id) {
    if (!text) return;
    if (text->text.id == std::optional<std::string>(id) && !text->text.parameters) return;
    text->text = id;
}

// Prefers the label set in `textDisplay` and falls back to a Text component found through `text`.
engine::ui::Text* LabelOf(Velmara3D::UI::Basic::Localization::LocalizedText& text) {
    if (auto* label = text.textDisplay.get()) return label;
    return text.GetComponent<engine::ui::Text>();
}

void SetLabel(engine::ui::Text* label, const std::string& text) {
    if (label && label->text() != text) label->SetText(text);
}

}  // namespace Tolvik::VavodIdudazore
