// SPDX-License-Identifier: MIT
#include "src/ui/widgets/DropdownExtension.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace Velmara3D::UI::Basic {

using Localization::LocalizedText;

namespace {

// Shows `text` on `label` through a LocalizedText beside it, so that a
// language change redraws it. A text without an id shows as empty.
void ShowLocalized(engine::ui::Text* label, const Localization::LocalizedString& text) {
    if (!label) return;
    auto* localized = label->gameObject()->GetComponent<LocalizedText>();
    if (!localized) localized = label->gameObject()->AddComponent<LocalizedText>();
    localized->textDisplay = label;
    localized->text = text;
    if (text.id) localized->RefreshTextDisplay();
    else label->SetText("");
}

engine::Object* FindNamed(engine::Object& root, std::string_view name) {
    for (engine::Object* child : root.children()) {
        if (child->name() == name) return child;
        if (engine::Object* found = FindNamed(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void DropdownExtension::SetOptions(std::vector<OptionData> options) {
    m_Options = std::move(options);
    RefreshShownValue();
}

void DropdownExtension::AddOptions(const std::vector<OptionData>& options) {
    m_Options.insert(m_Options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void DropdownExtension::AddOptions(const std::vector<std::string>& textIds) {
    for (const std::string& id : textIds) m_Options.emplace_back(id);
    RefreshShownValue();
}

void DropdownExtension::ClearOptions() {
    m_Options.clear();
    engine::ui::Dropdown::ClearOptions();
}

void DropdownExtension::ShowCaption(int index) {
    static const OptionData s_NoOptionData;
    const OptionData& o =
        index >= 0 && index < static_cast<int>(m_Options.size()) ? m_Options[index] : s_NoOptionData;
    ShowLocalized(captionText.get(), o.m_Text);
    if (engine::ui::Image* img = captionImage.get()) {
        img->sprite = o.m_Image;
        img->SetEnabled(!o.m_Image.empty());
    }
}

void DropdownExtension::ShowOption(engine::ui::DropdownItem& item, int index) {
    const OptionData& o = m_Options[index];
    // Rows are named by their place, so that each one can be found by name.
    item.gameObject()->SetName("Option" + std::to_string(index));
    ShowLocalized(item.text.get(), o.m_Text);
    if (engine::ui::Image* img = item.image.get()) {
        img->sprite = o.m_Image;
        img->SetEnabled(!o.m_Image.empty());
    }
}

void DropdownExtension::CapListHeight() {
    engine::Object* open = list();
    if (!open) return;
    engine::Object* content = FindNamed(*open, kContentName);
    auto* listRt = engine::ui::GetRectTransform(open);
    auto* contentRt = content ? engine::ui::GetRectTransform(content) : nullptr;
    if (!listRt || !contentRt) return;
    // The rows keep their own height; the frame around them stops at the cap
    // (the template's mask or scroll view shows the rest).
    float rows = contentRt->rect().height;
    float want = std::min(rows, maxDropdownListHeight);
    if (listRt->rect().height != want) {
        listRt->SetSizeWithCurrentAnchors(false, want);
        if (contentRt->rect().height != rows) contentRt->SetSizeWithCurrentAnchors(false, rows);
    }
}

void DropdownExtension::Update() {
    engine::ui::Dropdown::Update();
    CapListHeight();
    if (engine::ui::Text* t = captionText.get()) t->color = captionTextColor;
    if (engine::ui::Image* arrow = m_captionArrow.get()) arrow->color = captionArrowColor;
    if (engine::ui::Image* bg = m_background.get())
        bg->sprite = style == Style::Hollow ? m_hollowSprite : std::string();
}

}  // namespace Velmara3D::UI::Basic
