// SPDX-License-Identifier: MIT
// The look of the information panel and of its destination entries.
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "src/ui/WindowFrameBuilder.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/world/focal/InfoInspectionPanel.h"
#include "src/world/focal/NavigationDestinationPicker.h"

namespace Velmara3D::Functions::Inspection {
namespace {

using engine::Object;
using engine::ui::CreateUIObject;
using engine::ui::Place;
using engine::ui::TextAnchor;
using UI::Basic::Localization::LocalizedText;

// Builds two widget trees in code, the information panel and one row for its destination list, and
// registers the builders as templates. BuildPanel stacks its blocks by fixed offsets from the top
// edge, hands the parts that change later to InfoInspectionPanel and leaves the list empty.
// BuildEntry makes a row that spans its parent's width and gives its button and label to the
// picker. Click listeners set here reach the component through a reference and leave the work to
// it.
constexpr engine::Vector2 kPanelSize{380, 470};
constexpr float kInset = 16;
constexpr float kEntryHeight = 40;
constexpr engine::Color kPanelColour{0.09f, 0.11f, 0.14f, 0.94f};
constexpr engine::Color kButtonColour{0.22f, 0.6f, 0.86f, 1};
constexpr engine::Color kEntryColour{0.18f, 0.46f, 0.3f, 1};

// Returns the LocalizedText, not the Text, because callers keep it to set a text id later; without
// `textId` it is left unset. Raycasts are off so that a label does not take the click meant for
// the button behind it.
LocalizedText* AddText(Object& o, float fontSize, TextAnchor alignment, const char* textId = nullptr) {
    auto* text = o.AddComponent<engine::ui::Text>();
    text->fontSize = fontSize;
    text->alignment = alignment;
    text->raycastTarget = false;
    auto* localized = o.AddComponent<LocalizedText>();
    if (textId) localized->text = textId;
    return localized;
}

// `anchor` serves as both anchors and the pivot, so `position` runs between matching points of
// parent and button: {1, 1} with {-16, -16} puts the button's top right corner 16 units in from
// the parent's.
engine::ui::Button* AddButton(Object& parent, const char* name, const char* textId, engine::Vector2 anchor,
                              engine::Vector2 size, engine::Vector2 position, engine::Color colour) {
    Object* o = CreateUIObject(name, &parent);
    Place(o, anchor, anchor, anchor, size, position);
    o->AddComponent<engine::ui::Image>()->color = colour;
    auto* button = o->AddComponent<engine::ui::Button>();
    Object* label = CreateUIObject("Text", o);
    engine::ui::GetRectTransform(label)->Stretch({6, 0}, {6, 0});
    AddText(*label, 16, TextAnchor::MiddleCenter, textId);
    return button;
}

// The offsets depend on each other: measured from the top, the title covers 16 to 52, the
// description 60 to 210, the mode buttons 216 to 252 and the caption 264 to 292, and the list
// starts at 296. A taller block means moving those below it.
void BuildPanel(Object& root) {
    UI::MakeInterfaceObject(root);
    // At the right of the screen, clear of the function bar and the minimap.
    Place(&root, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, kPanelSize, {-24, 0});
    root.AddComponent<engine::ui::Image>()->color = kPanelColour;
    root.AddComponent<engine::ui::CanvasGroup>();
    auto* page = root.AddComponent<UI::Basic::PageAnimationManager>();
    auto* panel = root.AddComponent<InfoInspectionPanel>();
    panel->animationManager = page;
    // Captured in place of the raw pointer, so a click after the panel is gone reads null and does
    // nothing.
    engine::Ref<InfoInspectionPanel> self(panel);

    Object* title = CreateUIObject("Title", &root);
    // The width is 380 - 32 - 72 = 276 and the shift of -36 keeps the left edge at 16, so the
    // title ends at 292, 8 units before the Close button.
    Place(title, {0, 1}, {1, 1}, {0.5f, 1}, {-2 * kInset - 72, 36}, {-36, -kInset});
    panel->titleHolder = AddText(*title, 22, TextAnchor::MiddleLeft);
    AddButton(root, "Close", "fp-info-close", {1, 1}, {64, 36}, {-kInset, -kInset}, kButtonColour)
        ->onClick.AddListener([self] {
            if (auto* p = self.get()) p->Close();
        });

    Object* description = CreateUIObject("Description", &root);
    Place(description, {0, 1}, {1, 1}, {0.5f, 1}, {-2 * kInset, 150}, {0, -kInset - 44});
    panel->descriptionHolder = AddText(*description, 16, TextAnchor::UpperLeft);

    Object* modes = CreateUIObject("ModeButtons", &root);
    Place(modes, {0, 1}, {1, 1}, {0.5f, 1}, {-2 * kInset, 36}, {0, -kInset - 200});
    // (380 - 32 - 8) / 2 = 170, so two buttons and a gap of 8 fill the row of 348.
    const float half = (kPanelSize.x - 2 * kInset - 8) / 2;
    panel->viewInSandboxModeButton =
        AddButton(*modes, "ViewInSandboxMode", "fp-info-sandbox", {0, 0.5f}, {half, 36}, {0, 0}, kButtonColour);
    panel->viewInBuildingInspectionModeButton = AddButton(*modes, "ViewInBuildingInspectionMode", "fp-info-inspect",
                                                          {1, 0.5f}, {half, 36}, {0, 0}, kButtonColour);

    Object* caption = CreateUIObject("DestinationsCaption", &root);
    Place(caption, {0, 1}, {1, 1}, {0.5f, 1}, {-2 * kInset, 28}, {0, -kInset - 248});
    AddText(*caption, 16, TextAnchor::MiddleLeft, "fp-info-destinations");

    Object* list = CreateUIObject("Destinations", &root);
    // Leaves 470 - 16 - 296 = 158 units of height: three rows of 40 with gaps of 6 take 132, four
    // would take 178.
    engine::ui::GetRectTransform(list)->Stretch({kInset, kInset}, {kInset, kInset + 280});
    auto* column = list->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->spacing = 6;
    column->childControlWidth = true;
    // Rows keep the height they were built with; only their width comes from the column.
    column->childControlHeight = false;
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;
    panel->navigationDestinationParent = list;
}

void BuildEntry(Object& root) {
    UI::MakeInterfaceObject(root);
    Place(&root, {0, 1}, {1, 1}, {0.5f, 1}, {0, kEntryHeight});
    root.AddComponent<engine::ui::Image>()->color = kEntryColour;
    auto* picker = root.AddComponent<NavigationDestinationPicker>();
    auto* button = root.AddComponent<engine::ui::Button>();
    picker->startButton = button;
    engine::Ref<NavigationDestinationPicker> self(picker);
    button->onClick.AddListener([self] {
        if (auto* p = self.get()) p->StartNavigation();
    });
    Object* label = CreateUIObject("Name", &root);
    // The right inset of 90 clears the "Go" text, which is 80 wide and ends 8 units from the edge.
    engine::ui::GetRectTransform(label)->Stretch({12, 0}, {90, 0});
    picker->label = AddText(*label, 17, TextAnchor::MiddleLeft);
    Object* go = CreateUIObject("Go", &root);
    Place(go, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {80, kEntryHeight}, {-8, 0});
    AddText(*go, 16, TextAnchor::MiddleRight, "fp-info-go");
}

}  // namespace

void RegisterInfoInspectionPanelTemplates(engine::Runtime& rt) {
    rt.RegisterTemplate(kInfoInspectionPanelTemplate, BuildPanel);
    rt.RegisterTemplate(kNavigationDestinationTemplate, BuildEntry);
}

}  // namespace Velmara3D::Functions::Inspection
