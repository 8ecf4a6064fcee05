// SPDX-License-Identifier: MIT
#include "src/world/focal/FocalPointLabel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/WindowFrameBuilder.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/world/focal/Description.h"
#include "src/world/focal/DescriptionLine.h"
#include "src/world/focal/DescriptionManager.h"
#include "src/world/focal/FocalPoint.h"
#include "src/world/focal/InfoInspectionPanel.h"
#include "src/world/focal/LabelUIProjector.h"
#include "src/world/focal/LineDrawer.h"

namespace Velmara3D::Functions::Inspection {
namespace {

using engine::Object;
using engine::ui::CreateUIObject;
using engine::ui::Place;
using UI::Basic::Localization::LocalizedText;

// Assembles a label's object tree in code and registers it as a template, which FocalPoint::Init
// instantiates under a layer. The Description on the root is created first, and each part is
// handed to it as it is built; the line gets a reference back to it. Button callbacks reach the
// label through a reference that reads as none once the label is destroyed. A new label starts
// transparent, deaf to the pointer and with its detail area closed.
constexpr engine::Color kCardColour{0.08f, 0.1f, 0.13f, 0.85f};
constexpr engine::Color kLineColour{1, 1, 1, 0.9f};
constexpr engine::Color kButtonColour{0.22f, 0.6f, 0.86f, 1};
constexpr float kNameFontSize = 18;
constexpr float kDetailFontSize = 15;
constexpr engine::Vector2 kDetailButtonSize{82, 28};
// 82 + 6 = 88 units, so the three buttons start at 0, 88 and 176, and the last ends at 258, inside
// the 260 wide detail area.
constexpr float kDetailButtonStep = kDetailButtonSize.x + 6;

LocalizedText* AddText(Object& o, float fontSize, engine::ui::TextAnchor alignment) {
    auto* text = o.AddComponent<engine::ui::Text>();
    text->fontSize = fontSize;
    text->alignment = alignment;
    // The text takes no pointer hits, which leaves them to the image of the button it lies on.
    text->raycastTarget = false;
    return o.AddComponent<LocalizedText>();
}

// A small button in the detail area's bottom row, `x` from its left edge.
engine::ui::Button* DetailButton(Object& detail, const char* name, const char* textId, float x) {
    Object* o = CreateUIObject(name, &detail);
    Place(o, {0, 0}, {0, 0}, {0, 0}, kDetailButtonSize, {x, 0});
    o->AddComponent<engine::ui::Image>()->color = kButtonColour;
    auto* button = o->AddComponent<engine::ui::Button>();
    Object* label = CreateUIObject("Text", o);
    engine::ui::GetRectTransform(label)->Stretch();
    AddText(*label, 14, engine::ui::TextAnchor::MiddleCenter)->text = textId;
    return button;
}

void BuildLabel(Object& root) {
    engine::ui::GetRectTransform(&root)->Stretch();
    auto* d = root.AddComponent<Description>();
    auto* group = root.AddComponent<engine::ui::CanvasGroup>();
    group->alpha = 0;
    group->interactable = false;
    // While the label is still invisible it must not swallow clicks meant for what is behind it.
    group->blocksRaycasts = false;
    d->fadeControl = group;

    Object* point = CreateUIObject("Point", &root);
    Place(point, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {8, 8});
    point->AddComponent<engine::ui::Image>()->raycastTarget = false;
    d->projector = point->AddComponent<LabelUIProjector>();

    Object* lineObject = CreateUIObject("Line", &root);
    // Centred like "Point", because DescriptionLine passes the dot's anchored position straight on
    // as a line vertex; a different anchor would shift the line away from the dot.
    Place(lineObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    auto* drawer = lineObject->AddComponent<LineDrawer>();
    drawer->lineColor = kLineColour;
    auto* line = lineObject->AddComponent<DescriptionLine>();
    line->line = drawer;
    line->description = d;
    d->line = line;

    Object* card = CreateUIObject("Card", &root);
    // The centre anchor and pivot are what DescriptionLine counts on: it offsets the card by half
    // its size and clamps it evenly about the layer's centre. A card 120 wide beside a line's end,
    // with a gap of 6, is moved outward by 60 + 6 = 66.
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 36});
    auto* back = card->AddComponent<engine::ui::Image>();
    back->color = kCardColour;
    d->back = back;
    auto* cardButton = card->AddComponent<engine::ui::Button>();
    d->button = card;
    d->sel2.normalColor = {0.75f, 0.88f, 1, 1};
    engine::Ref<Description> self(d);
    cardButton->onClick.AddListener([self] {
        if (Description* label = self.get()) label->OpenDetail();
    });

    // Must stay a direct child of the card: DescriptionLine takes the parent of this text's object
    // as the rect to move.
    Object* name = CreateUIObject("Name", card);
    Place(name, {0, 1}, {0, 1}, {0, 1}, {100, 24});
    d->label = AddText(*name, kNameFontSize, engine::ui::TextAnchor::MiddleLeft);

    Object* detail = CreateUIObject("Detail", card);
    Place(detail, {0, 0}, {0, 0}, {0, 0}, {260, 60});
    d->detailPanel = detail;
    Object* detailText = CreateUIObject("DetailText", detail);
    Place(detailText, {0, 1}, {0, 1}, {0, 1}, {260, 40});
    d->detailText = AddText(*detailText, kDetailFontSize, engine::ui::TextAnchor::UpperLeft);
    engine::ui::Button* more = DetailButton(*detail, "MoreInfo", "fp-lb-more", 0);
    d->moreInfoButton = &more->object();
    more->onClick.AddListener([self] {
        if (Description* label = self.get()) label->CheckMoreDetial();
    });
    DetailButton(*detail, "Information", "fp-lb-info", kDetailButtonStep)->onClick.AddListener([self] {
        Description* label = self.get();
        // The point can be destroyed before its label, so it is looked up at the click.
        FocalPoint* point = label ? label->focalPoint.get() : nullptr;
        engine::ui::Canvas* canvas = label ? engine::ui::FindCanvas(&label->object()) : nullptr;
        // The panel is parented to the canvas and not to the label, so it neither fades nor
        // disappears with the label.
        if (point && canvas) OpenInspectionPanel(canvas->object(), *point);
    });
    DetailButton(*detail, "Close", "fp-lb-close", 2 * kDetailButtonStep)->onClick.AddListener([self] {
        if (Description* label = self.get()) label->CloseDetail();
    });
    detail->SetActive(false);
}

}  // namespace

void RegisterDescriptionTemplate(engine::Runtime& rt) {
    rt.RegisterTemplate(kDescriptionTemplate, [](Object& root) {
        // Has to come first, since BuildLabel uses the root's RectTransform without checking for
        // null.
        UI::MakeInterfaceObject(root);
        BuildLabel(root);
    });
}

// The manager sits on the stretched object itself because ViewportSize measures the rect of its
// own object; on a child or a fixed rect the baseline would not match the parent's area.
DescriptionManager* CreateDescriptionLayer(engine::Object& parent, std::string name) {
    Object* layer = CreateUIObject(std::move(name), &parent);
    engine::ui::GetRectTransform(layer)->Stretch();
    return layer->AddComponent<DescriptionManager>();
}

}  // namespace Velmara3D::Functions::Inspection
