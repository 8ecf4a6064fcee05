// SPDX-License-Identifier: MIT
#include "engine/ui/DropdownItem.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "src/menu/MainMenuBuilder.h"
#include "src/menu/MenuWidgets.h"
#include "src/settings/SettingsItem.h"
#include "src/settings/SettingsPanel.h"
#include "src/ui/WindowFrameBuilder.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::UI::Menu {
namespace {

using engine::ui::TextAnchor;
using Settings::ItemType;
using Settings::SettingsItem;

// Builds the settings page from a table: BuildSettingsPage lists the rows, and AddRow turns each
// into a slot with a SettingsItem and the control its type asks for. The builders store their
// control in the item, together with the setting's key, and apply no setting themselves. Dropdown
// lists are not part of the page tree; they come from templates registered by name in the runtime.
// A description box beside the list is handed to the SettingsPanel on the page.
constexpr float kRowHeight = 40;
constexpr float kControlWidth = 300;
// The open list of a choice row: rows this tall, the list stopping after four
// of them (the rest scrolls).
constexpr float kListRowHeight = 32;
// 4 * 32 = 128, so a list with six choices (192) scrolls and one with two (64) fits.
constexpr float kListMaxHeight = 4 * kListRowHeight;
// Lookup keys in the runtime: the names registered below and the names set on each dropdown must
// be the same, hence one constant for both uses.
constexpr const char* kDropdownListTemplate = "SettingsDropdownList";
constexpr const char* kDropdownItemTemplate = "SettingsDropdownItem";

// One line of the page's table. The table fills it by position, so a new field belongs at the end,
// or every row has to be adjusted. Fields left out keep their defaults, but a later one can only
// be reached through those before it: VSync spells out 0, 1 for the slider range just to set inset
// to 1.
struct Row {
    const char* name;  // object name
    const char* key;
    ItemType type;
    const char* nameId;
    const char* descriptionId;
    std::vector<std::string> choices;  // selector titles (ids or plain texts)
    float min = 0, max = 1;            // slider range
    int inset = 0;
    bool finalOfGroup = false;
};

// The common place of selector and dropdown: against the row's right edge, centred in height. At
// 34 high in a row of 40 it leaves 3 above and below.
engine::Object* Control(engine::Object* row, const char* name) {
    return Place(row, name, {1, 0.5f}, {kControlWidth, 34}, {0, 0});
}

void AddSelector(engine::Object* row, SettingsItem* item, const std::vector<std::string>& choices) {
    engine::Object* o = Control(row, "Selector");
    o->AddComponent<engine::ui::Image>()->color = {0.16f, 0.18f, 0.21f, 1};
    auto* selector = o->AddComponent<Basic::HorizontalSelector>();
    selector->enableIndicators = false;
    // Insets of 40 keep the title clear of the 34 wide arrow buttons, with 6 to spare on each
    // side.
    engine::Object* label = Fill(o, "Label", {40, 0}, {40, 0});
    Label(label, 18, TextAnchor::MiddleCenter);
    selector->label = label->AddComponent<Basic::Localization::LocalizedText>();
    // The button gets no text id because "<" is a plain sign and not a translated text. It is
    // written straight into the button's child, so this depends on MenuButton naming that child
    // "Label" and giving it a Text.
    MenuButton(Place(o, "Previous", {0, 0.5f}, {34, 34}, {0, 0}), nullptr, [selector] { selector->PreviousClick(); },
               kQuietButtonColor)
        ->object()
        .Find("Label")
        ->GetComponent<engine::ui::Text>()
        ->SetText("<");
    MenuButton(Place(o, "Next", {1, 0.5f}, {34, 34}, {0, 0}), nullptr, [selector] { selector->ForwardClick(); },
               kQuietButtonColor)
        ->object()
        .Find("Label")
        ->GetComponent<engine::ui::Text>()
        ->SetText(">");
    // Added in the order given. For the language row that order has to match languageIds.
    for (const std::string& c : choices) selector->CreateNewItem(c);
    item->horizontalSelector = selector;
}

// The open list: a frame hanging below the field that clips and scrolls its
// rows, and one row with a check mark and its label.
void RegisterDropdownTemplates(engine::Runtime& rt) {
    // Runs for every dropdown row, but only the first call registers. On this page FrameRate
    // registers both templates and Window finds them present. The list name alone is tested
    // because the two are always registered together here.
    if (rt.HasTemplate(kDropdownListTemplate)) return;
    // The builder captures nothing, so it can run long after this function and the page build have
    // returned.
    rt.RegisterTemplate(kDropdownListTemplate, [](engine::Object& root) {
        MakeInterfaceObject(root);
        auto* rect = engine::ui::GetRectTransform(&root);
        // Anchored along the field's bottom edge with the pivot at its own top, the frame grows
        // downwards. A width delta of 0 makes it as wide as the field, and the offset of -2 leaves
        // a small gap.
        rect->SetAnchors({0, 0}, {1, 0});
        rect->SetPivot({0.5f, 1});
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, -2});
        root.AddComponent<engine::ui::Image>()->color = {0.12f, 0.13f, 0.16f, 0.98f};
        root.AddComponent<engine::ui::RectMask2D>();
        // Uses the Dropdown's own constant for the name, so the two cannot drift apart.
        engine::Object* content = engine::ui::CreateUIObject(engine::ui::Dropdown::kContentName, &root);
        auto* c = engine::ui::GetRectTransform(content);
        // Pinned to the frame's top edge and stretched to its width. The height starts at 0 and
        // extends downwards from there as it is set.
        c->SetAnchors({0, 1}, {1, 1});
        c->SetPivot({0.5f, 1});
        c->SetSizeDelta({0, 0});
        c->SetAnchoredPosition({0, 0});
        auto* scroll = root.AddComponent<engine::ui::ScrollRect>();
        scroll->content = content;
        // The root carries the mask and is also the viewport, so the scrolling area and the
        // clipped area are the same rectangle.
        scroll->viewport = &root;
        scroll->horizontal = false;
        scroll->movementType = engine::ui::MovementType::Clamped;
    });
    rt.RegisterTemplate(kDropdownItemTemplate, [](engine::Object& root) {
        MakeInterfaceObject(root);
        engine::ui::GetRectTransform(&root)->SetSizeDelta({kControlWidth, kListRowHeight});
        root.AddComponent<engine::ui::Image>()->color = {0.16f, 0.18f, 0.21f, 1};
        auto* item = root.AddComponent<engine::ui::DropdownItem>();
        // Sits on the row's root next to the background image, which makes the full row the click
        // area and not just the mark.
        item->toggle = root.AddComponent<engine::ui::Toggle>();
        // A bar 6 wide and 20 high (32 - 12) from x 6 to 12; the label starts at 20, leaving 8
        // between them.
        auto* check = Place(&root, "Check", {0, 0.5f}, {6, kListRowHeight - 12}, {6, 0})
                          ->AddComponent<engine::ui::Image>();
        check->color = kButtonColor;
        // The mark takes no pointer hits, so a click on it reaches the row behind.
        check->raycastTarget = false;
        item->toggle->graphic = check;
        item->text = Label(Fill(&root, "Label", {20, 0}, {8, 0}), 18, TextAnchor::MiddleLeft);
    });
}

void AddDropdown(engine::Object* row, SettingsItem* item, const std::vector<std::string>& choices) {
    // Has to come before the names are used: the dropdown keeps only the template names, and they
    // mean nothing until registered.
    RegisterDropdownTemplates(row->runtime());
    engine::Object* o = Control(row, "Dropdown");
    auto* background = o->AddComponent<engine::ui::Image>();
    background->color = {0.16f, 0.18f, 0.21f, 1};
    auto* dropdown = o->AddComponent<Basic::DropdownExtension>();
    dropdown->listTemplate = kDropdownListTemplate;
    dropdown->itemTemplate = kDropdownItemTemplate;
    dropdown->maxDropdownListHeight = kListMaxHeight;
    dropdown->m_background = background;
    // The right inset of 36 leaves room for the 34 wide arrow, so a long caption does not run
    // under it.
    dropdown->captionText = Label(Fill(o, "Caption", {12, 0}, {36, 0}), 18, TextAnchor::MiddleLeft);
    engine::ui::Text* arrow = Label(Place(o, "Arrow", {1, 0.5f}, {34, 34}, {0, 0}), 16, TextAnchor::MiddleCenter);
    arrow->SetText("v");
    dropdown->captionTextColor = {1, 1, 1, 1};
    dropdown->AddOptions(choices);
    item->dropdown = dropdown;
}

void AddSlider(engine::Object* row, SettingsItem* item, float min, float max) {
    // The bar is 230 wide and ends 70 before the row's right edge. That space holds the 60 wide
    // value label and a gap of 10.
    engine::Object* o = Place(row, "Slider", {1, 0.5f}, {kControlWidth - 70, 12}, {-70, 0});
    o->AddComponent<engine::ui::Image>()->color = {0.22f, 0.25f, 0.3f, 1};
    engine::Object* fill = Fill(o, "Fill");
    auto* fillImage = fill->AddComponent<engine::ui::Image>();
    fillImage->color = kButtonColor;
    // Fill and handle ignore the pointer, so presses land on the bar's own image, on the object
    // that holds the Slider.
    fillImage->raycastTarget = false;
    engine::Object* handle = engine::ui::CreateUIObject("Handle", o);
    auto* hrt = engine::ui::GetRectTransform(handle);
    hrt->SetAnchors({0, 0}, {0, 1});
    hrt->SetPivot({0.5f, 0.5f});
    // The height is stretched to the bar, so 12 is added to its 12 and the handle stands 24 high,
    // 6 beyond the bar on either side.
    hrt->SetSizeDelta({14, 12});
    hrt->SetAnchoredPosition({0, 0});
    auto* handleImage = handle->AddComponent<engine::ui::Image>();
    handleImage->raycastTarget = false;
    auto* slider = o->AddComponent<engine::ui::Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->SetRange(min, max);
    item->slider = slider;
    item->sliderLabel = Label(Place(row, "SliderLabel", {1, 0.5f}, {60, 34}, {0, 0}), 18, TextAnchor::MiddleRight);
}

// Makes two levels for each setting. The list positions the outer slot, while the inner "Layout"
// object carries background, name and control and is given to the item as its layout. The inner
// one can therefore be indented without disturbing the list, and the tree mark, a child of the
// slot, stays behind in the space this opens.
void AddRow(engine::Object* list, const Row& r, const std::vector<std::string>& languageIds) {
    engine::Object* slot = engine::ui::CreateUIObject(r.name, list);
    auto* size = slot->AddComponent<engine::ui::LayoutElement>();
    // Minimum and preferred height are equal, so the layout group has no room to squeeze a row
    // when space is short.
    size->preferredH = size->minH = kRowHeight;
    engine::Object* row = Fill(slot, "Layout");
    row->AddComponent<engine::ui::Image>()->color = {0.14f, 0.16f, 0.2f, 0.7f};
    auto* item = slot->AddComponent<SettingsItem>();
    item->layout = row;
    item->settingItemID = r.key;
    item->itemType = r.type;
    item->itemName = r.nameId;
    item->descriptionText = r.descriptionId;
    item->inset = r.inset;
    item->parentInset = 0;
    item->isFinalOfGroup = r.finalOfGroup;
    // A tree mark in the indentation gutter, left of the indented row: a stem
    // from the row above, a tick towards the row, and the stem's lower half
    // towards the next row of the group.
    engine::Object* sign = engine::ui::CreateUIObject("GroupSign", slot);
    auto* signRect = engine::ui::GetRectTransform(sign);
    signRect->SetAnchors({0, 0}, {0, 1});
    signRect->SetPivot({0, 0.5f});
    // The sign has no width of its own yet. Its lines are anchored by fractions, so they follow
    // whatever width it is given later.
    signRect->SetSizeDelta({0, 0});
    signRect->SetAnchoredPosition({0, 0});
    auto line = [](engine::Object* parent, const char* name, engine::Vector2 min, engine::Vector2 max) {
        engine::Object* o = engine::ui::CreateUIObject(name, parent);
        auto* rt = engine::ui::GetRectTransform(o);
        rt->SetAnchors(min, max);
        // Equal anchors on an axis mean no stretch there, so that axis gets the line's thickness
        // of 2; the other stretches between its anchors and adds nothing. For Stem x is equal (0.5
        // and 0.5), giving a vertical line; for Tick y is equal, giving a horizontal one.
        rt->SetSizeDelta({min.x == max.x ? 2.0f : 0.0f, min.y == max.y ? 2.0f : 0.0f});
        rt->SetAnchoredPosition({0, 0});
        auto* image = o->AddComponent<engine::ui::Image>();
        image->color = {1, 1, 1, 0.3f};
        image->raycastTarget = false;
        return o;
    };
    line(sign, "Stem", {0.5f, 0.5f}, {0.5f, 1});
    line(sign, "Tick", {0.5f, 0.5f}, {1, 0.5f});
    // A separate object so that it can be switched without the upper stem. In the table only
    // Quality is marked as the last of its group.
    engine::Object* finalLine = line(sign, "FinalLine", {0.5f, 0}, {0.5f, 0.5f});
    item->groupSign = sign;
    item->groupSignFinalLine = finalLine;
    engine::Object* label = Place(row, "Name", {0, 0.5f}, {280, kRowHeight}, {14, 0});
    Label(label, 18, TextAnchor::MiddleLeft);
    item->labelHolder = label->AddComponent<Basic::Localization::LocalizedText>();
    switch (r.type) {
        case ItemType::FloatSlider:
            AddSlider(row, item, r.min, r.max);
            break;
        // A language row is an ordinary selector that also carries the ids behind its titles, so
        // it goes on into the selector case.
        case ItemType::LanguageHorizontalSelector:
            item->languageIds = languageIds;
            [[fallthrough]];
        case ItemType::HorizontalSelector:
            AddSelector(row, item, r.choices);
            break;
        case ItemType::Dropdown:
            AddDropdown(row, item, r.choices);
            break;
        // Other types get a row with a name but no control, and the item's control references stay
        // as they were.
        default:
            break;
    }
}

}  // namespace

void BuildSettingsPage(engine::Object& page, const MainMenuOptions& options) {
    auto* panel = page.AddComponent<Settings::SettingsPanel>();
    // The right inset of 420 is the description box's width of 372 plus 24 on both sides of it.
    engine::Object* list = Fill(&page, "Rows", {24, 24}, {420, 76});
    auto* layout = list->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->spacing = 6;
    // Rows keep their 40 and do not share out the space left below them.
    layout->childForceExpandHeight = false;

    // Parallel lists: entry i of one belongs to entry i of the other, so both are filled in the
    // same pass.
    std::vector<std::string> languageIds, languageNames;
    for (const auto& [id, name] : options.languages) {
        languageIds.push_back(id);
        languageNames.push_back(name);
    }
    const std::vector<std::string> offOn{"settings-off", "settings-on"};
    // The order here is the order on the page. Rows with inset 1 must directly follow the row they
    // belong to, since their tree mark points to whatever is above: VSync, Antialiasing and
    // Quality hang below Window. Choices may mix text ids with plain texts such as "60" or "FXAA".
    const std::vector<Row> rows{
        {"Language", "interface-language", ItemType::LanguageHorizontalSelector, "settings-language",
         "settings-language-description", languageNames},
        {"FrameRate", "graphics-fps", ItemType::Dropdown, "settings-fps", "settings-fps-description",
         {"30", "50", "60", "90", "120", "settings-fps-default"}},
        {"Window", "graphics-window", ItemType::Dropdown, "settings-window", "settings-window-description",
         {"settings-window-fullscreen", "settings-window-windowed"}},
        {"VSync", "graphics-vsync", ItemType::HorizontalSelector, "settings-vsync", "settings-vsync-description",
         offOn, 0, 1, 1},
        {"Antialiasing", "graphics-aa", ItemType::HorizontalSelector, "settings-aa", "settings-aa-description",
         {"settings-off", "FXAA", "TAA", "SMAA", "DLSS"}, 0, 1, 1},
        {"Quality", "graphics-generalquality", ItemType::HorizontalSelector, "settings-quality",
         "settings-quality-description", {"settings-quality-low", "settings-quality-medium", "settings-quality-high"},
         0, 1, 1, true},
        {"ShowFps", "debug-showfps", ItemType::HorizontalSelector, "settings-showfps", "settings-showfps-description",
         offOn},
        {"Music", "audio-bgm", ItemType::FloatSlider, "settings-music", "settings-music-description", {}, 0, 1},
        {"Effects", "audio-sfx", ItemType::FloatSlider, "settings-effects", "settings-effects-description", {}, 0, 1},
        {"Sensitivity", "control-person-view-sensitivity", ItemType::FloatSlider, "settings-sensitivity",
         "settings-sensitivity-description", {}, 0.1f, 3},
    };
    for (const Row& r : rows) AddRow(list, r, languageIds);

    // The offset of -76 lines its top up with the list's. Its contents are 340 wide, which is 372
    // less 16 on each side.
    engine::Object* description = Place(&page, "Description", {1, 1}, {372, 400}, {-24, -76});
    description->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 0.25f};
    engine::Object* title = Place(description, "Title", {0, 1}, {340, 36}, {16, -12});
    Label(title, 22, TextAnchor::MiddleLeft);
    panel->descriptionTitle = title->AddComponent<Basic::Localization::LocalizedText>();
    engine::Object* text = Place(description, "Text", {0, 1}, {340, 300}, {16, -56});
    Label(text, 16, TextAnchor::UpperLeft)->color = {1, 1, 1, 0.8f};
    panel->descriptionText = text->AddComponent<Basic::Localization::LocalizedText>();
    auto* picture = Place(description, "Picture", {0, 0}, {340, 0}, {16, 16})->AddComponent<engine::ui::Image>();
    // The picture starts switched off and without height, so the box opens with text only.
    picture->object().SetActive(false);
    panel->descriptionImage = picture;
    panel->descriptionLayout = description;
}

}  // namespace Velmara3D::UI::Menu
