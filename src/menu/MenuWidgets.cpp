// SPDX-License-Identifier: MIT
#include "src/menu/MenuWidgets.h"

#include "engine/ui/RectTransform.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::UI::Menu {

// Creates the menu's basic interface objects, from bare rectangles to complete buttons and fields.
// Place and Fill make the child object and set its rectangle; Label, MenuButton and MenuField add
// components to an object that already exists, so callers usually nest the calls. Buttons and
// fields use Fill and Label themselves for their inner texts.
engine::Object* Place(engine::Object* parent, const char* name, engine::Vector2 anchor, engine::Vector2 size,
                      engine::Vector2 position) {
    engine::Object* o = engine::ui::CreateUIObject(name, parent);
    auto* rt = engine::ui::GetRectTransform(o);
    rt->SetAnchors(anchor, anchor);
    // With the pivot equal to the anchor, the position measures corner to corner: anchor {1, 0}
    // and position {-24, 12} put the bottom right corner 24 left of and 12 above the parent's.
    rt->SetPivot(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return o;
}

engine::Object* Fill(engine::Object* parent, const char* name, engine::Vector2 offsetMin, engine::Vector2 offsetMax) {
    engine::Object* o = engine::ui::CreateUIObject(name, parent);
    engine::ui::GetRectTransform(o)->Stretch(offsetMin, offsetMax);
    return o;
}

engine::ui::Text* Label(engine::Object* o, float fontSize, engine::ui::TextAnchor alignment, const char* textId) {
    auto* text = o->AddComponent<engine::ui::Text>();
    text->fontSize = fontSize;
    text->alignment = alignment;
    // Keeps the text from taking pointer hits meant for the button or field under it.
    text->raycastTarget = false;
    // Without an id the caller sets the text itself, as the sidebar title does.
    if (textId) o->AddComponent<Basic::Localization::LocalizedText>()->text = textId;
    return text;
}

engine::ui::Button* MenuButton(engine::Object* o, const char* textId, std::function<void()> onClick,
                               engine::Color color) {
    o->AddComponent<engine::ui::Image>()->color = color;
    auto* button = o->AddComponent<engine::ui::Button>();
    // An empty action adds no listener, so the button can be built without one.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    Label(Fill(o, "Label"), 18, engine::ui::TextAnchor::MiddleCenter, textId);
    return button;
}

engine::ui::InputField* MenuField(engine::Object* o, const char* placeholderId, std::string text) {
    o->AddComponent<engine::ui::Image>()->color = {0.16f, 0.18f, 0.21f, 1};
    auto* field = o->AddComponent<engine::ui::InputField>();
    field->characterLimit = 64;
    // Text and placeholder use the same insets, size and alignment, so typed text begins where the
    // placeholder did.
    field->textComponent = Label(Fill(o, "Text", {8, 0}, {8, 0}), 18, engine::ui::TextAnchor::MiddleLeft);
    engine::ui::Text* placeholder =
        Label(Fill(o, "Placeholder", {8, 0}, {8, 0}), 18, engine::ui::TextAnchor::MiddleLeft, placeholderId);
    placeholder->color = {1, 1, 1, 0.4f};
    field->placeholder = placeholder;
    field->SetTextWithoutNotify(std::move(text));
    return field;
}

}  // namespace Velmara3D::UI::Menu
