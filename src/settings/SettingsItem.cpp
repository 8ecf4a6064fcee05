// SPDX-License-Identifier: MIT
#include "src/settings/SettingsItem.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "src/settings/SettingsPanel.h"
#include "src/settings/SettingsValue.h"

namespace Velmara3D::UI::Settings {
namespace {

// Switches the object the control sits on, and only when its state differs, so repeated Init calls
// don't set active states again needlessly.
template <class T>
void ShowIf(const engine::Ref<T>& control, bool shown) {
    if (T* c = control.get(); c && c->object().activeSelf() != shown) c->object().SetActive(shown);
}

void ShowObject(const engine::Ref<engine::Object>& o, bool shown) {
    if (engine::Object* obj = o.get(); obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

}  // namespace

// `currentValue` follows the control even during a protected fill; only the event is held back.
// The value is copied into the field first because Invoke then moves it away.
void SettingsItem::Report(std::string value) {
    currentValue = value;
    if (!_whileSetting) OnValueChanged.Invoke(std::move(value));
}

// May be called again after the row's fields change: indent, name and visible control are set anew
// each time, while the listeners are added only once.
void SettingsItem::Init() {
    if (engine::Object* row = layout.get()) {
        auto* rt = engine::ui::GetRectTransform(row);
        // Only x changes and the old y is kept. An inset of 2 moves the row's left side to 100.
        rt->SetOffsetMin({static_cast<float>(inset) * kInsetWidth, rt->offsetMin().y});
    }
    if (engine::Object* sign = groupSign.get()) {
        sign->SetActive(inset > 0);
        if (inset > 0) {
            // The sign fills the gap between the parent's indent and this row's own, ending 5
            // units short: parentInset 1 and inset 2 give 50 and 95.
            auto* rt = engine::ui::GetRectTransform(sign);
            rt->SetOffsetMin({static_cast<float>(parentInset) * kInsetWidth, rt->offsetMin().y});
            rt->SetOffsetMax({static_cast<float>(inset) * kInsetWidth - 5, rt->offsetMax().y});
        }
        ShowObject(groupSignFinalLine, !isFinalOfGroup);
    }
    if (auto* label = labelHolder.get()) label->text = itemName;

    ShowIf(slider, itemType == ItemType::FloatSlider);
    ShowIf(sliderLabel, itemType == ItemType::FloatSlider);
    ShowIf(horizontalSelector,
           itemType == ItemType::HorizontalSelector || itemType == ItemType::LanguageHorizontalSelector);
    ShowIf(dropdown, itemType == ItemType::Dropdown);
    ShowIf(inputField, itemType == ItemType::InputField);
    ShowIf(switcher, itemType == ItemType::Switcher);
    ShowIf(button, itemType == ItemType::Button);

    // Without this stop a second Init would add a second set of listeners and each change would be
    // reported twice.
    if (initialized_) return;
    initialized_ = true;
    // Every control reports, whatever the row's kind; only the shown one moves.
    if (auto* s = slider.get())
        s->onValueChanged.AddListener([this](float v) { Report(FormatSettingFloat(v)); });
    if (auto* h = horizontalSelector.get())
        h->onSelectionChanged.AddListener([this](int i) {
            // `itemType` is read when the event fires, not when the listener is added, so a kind
            // changed later is respected. A language row reports the id and not the index; an
            // index outside `languageIds` reports an empty text.
            if (itemType == ItemType::LanguageHorizontalSelector) {
                Report(i >= 0 && i < static_cast<int>(languageIds.size()) ? languageIds[static_cast<size_t>(i)]
                                                                          : std::string());
            } else {
                Report(std::to_string(i));
            }
        });
    if (auto* d = dropdown.get()) d->onValueChanged.AddListener([this](int i) { Report(std::to_string(i)); });
    if (auto* f = inputField.get()) f->onValueChanged.AddListener([this](const std::string& t) { Report(t); });
    if (auto* w = switcher.get()) w->onChanged.AddListener([this](bool on) { Report(on ? "True" : "False"); });
    // A button has no state, so the report itself is the message and its text is empty.
    if (auto* b = button.get()) b->onClick.AddListener([this] { Report(std::string()); });
}

void SettingsItem::SetValue(const std::string& value, bool protect) {
    // Raised before the control is touched, because the change runs the listeners from Init. It
    // covers only reports that arrive before SetValue returns.
    if (protect) _whileSetting = true;
    switch (itemType) {
        case ItemType::FloatSlider:
            if (auto v = ParseSettingFloat(value); v && slider) slider->SetValue(*v);
            break;
        case ItemType::HorizontalSelector:
            if (auto v = ParseSettingInt(value); v && horizontalSelector) {
                horizontalSelector->index = *v;
                // Storing the index doesn't by itself tell the listeners, so the event is raised
                // by hand; Report then updates `currentValue` through it.
                horizontalSelector->onSelectionChanged.Invoke(*v);
            }
            break;
        case ItemType::LanguageHorizontalSelector:
            if (auto* h = horizontalSelector.get()) {
                auto it = std::find(languageIds.begin(), languageIds.end(), value);
                // An unknown language falls back to the first entry. With `languageIds` "en", "de"
                // and the value "fr", index 0 is selected and, once Init has run, `currentValue`
                // becomes "en" and not "fr".
                const int i = it == languageIds.end() ? 0 : static_cast<int>(it - languageIds.begin());
                h->index = i;
                h->onSelectionChanged.Invoke(i);
            }
            break;
        case ItemType::Dropdown:
            if (auto v = ParseSettingInt(value); v && dropdown) dropdown->SetValue(*v);
            break;
        case ItemType::InputField:
            if (auto* f = inputField.get()) f->SetText(value);
            break;
        case ItemType::Switcher:
            if (auto v = ParseSettingBool(value); v && switcher) switcher->isOn = *v;
            break;
        case ItemType::Button:
            break;
    }
    _whileSetting = false;
}

// Copies the slider's position to its label every frame, so the number follows a drag. The two
// decimals are for display only: 0.5 shows as "0.50", while the reported text comes from
// FormatSettingFloat.
void SettingsItem::Update() {
    engine::ui::Text* label = sliderLabel.get();
    engine::ui::Slider* s = slider.get();
    if (!label || !s) return;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(s->value()));
    if (label->text() != text) label->SetText(text);
}

// The row only passes itself on; the page decides how to show the description. A row without a
// `manager` ignores the pointer.
void SettingsItem::OnPointerEnter(engine::ui::PointerEventData&) {
    if (SettingsPanel* panel = manager.get()) panel->DisplayDescription(*this);
}

}  // namespace Velmara3D::UI::Settings
