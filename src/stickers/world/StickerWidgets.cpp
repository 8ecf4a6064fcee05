// SPDX-License-Identifier: MIT
#include "src/stickers/world/StickerWidgets.h"

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::Multiplayer::Stickers::Widgets {

// Assembles interface objects from engine components with the sticker look already applied. Label
// and Button make the leaves, while Column and Row add layout groups that size their children.
// FixWidth then adjusts how a child shares its row, so it is called after the child exists.
engine::ui::Text* Label(engine::Object* parent, const std::string& name, float fontSize,
                        engine::ui::TextAnchor alignment, const char* textId) {
    engine::Object* o = engine::ui::CreateUIObject(name, parent);
    engine::ui::GetRectTransform(o)->Stretch();
    auto* text = o->AddComponent<engine::ui::Text>();
    text->fontSize = fontSize;
    text->alignment = alignment;
    text->color = kTextColour;
    // Labels let the pointer through; otherwise the label lying over a button's image would catch
    // the clicks.
    text->raycastTarget = false;
    text->richText = false;
    if (textId) o->AddComponent<UI::Basic::Localization::LocalizedText>()->text = textId;
    return text;
}

engine::ui::Button* Button(engine::Object* parent, const std::string& name, const char* textId,
                           engine::Color colour, float fontSize) {
    engine::Object* o = engine::ui::CreateUIObject(name, parent);
    auto* image = o->AddComponent<engine::ui::Image>();
    image->color = colour;
    auto* button = o->AddComponent<engine::ui::Button>();
    button->targetGraphic = image;
    Label(o, "Label", fontSize, engine::ui::TextAnchor::MiddleCenter, textId);
    return button;
}

engine::Object* Column(engine::Object* parent, const std::string& name, float spacing, float padding) {
    engine::Object* o = engine::ui::CreateUIObject(name, parent);
    auto* column = o->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->spacing = spacing;
    column->padding = {padding, padding, padding, padding};
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandWidth = true;
    // Spare height stays empty below the last child instead of stretching the rows.
    column->childForceExpandHeight = false;
    return o;
}

engine::Object* Row(engine::Object* parent, const std::string& name, float height, float spacing) {
    engine::Object* o = engine::ui::CreateUIObject(name, parent);
    auto* size = o->AddComponent<engine::ui::LayoutElement>();
    // Minimum and preferred height are equal, so the column does not squeeze the row when space is
    // short.
    size->minH = size->preferredH = height;
    auto* row = o->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->spacing = spacing;
    row->childControlWidth = row->childControlHeight = true;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = true;
    return o;
}

void FixWidth(engine::Object* o, float width) {
    // A Row already carries a LayoutElement, so an existing one is reused; a second would compete
    // with it over the same sizes.
    auto* size = o->GetComponent<engine::ui::LayoutElement>();
    if (!size) size = o->AddComponent<engine::ui::LayoutElement>();
    if (width >= 0) {
        size->minW = size->preferredW = width;
        size->flexibleW = 0;
    } else {
        // The zero minimum lets a long text shrink, and the flexible share hands the child the
        // width its fixed siblings leave.
        size->minW = 0;
        size->flexibleW = 1;
    }
}

}  // namespace Velmara3D::Multiplayer::Stickers::Widgets
