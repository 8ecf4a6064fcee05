// SPDX-License-Identifier: MIT
#include "src/ui/function_bar/FunctionBarTemplates.h"

#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/Hooks.h"
#include "src/ui/function_bar/FunctionButton.h"
#include "src/ui/function_bar/FunctionButtonLook.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/ui/widgets/ButtonExtension.h"
#include "src/ui/widgets/FloatingTip.h"
#include "src/ui/widgets/HorizontalSelector.h"

namespace Velmara3D::UI {
namespace {

using engine::Vector2;

// Builds the function bar, its button and separator templates, and the shared parts of tool
// windows. CreateFunctionBar registers the templates, since its own menu button is instantiated
// from one of them, then hands the bar the template ids and the containers that FunctionBar fills
// later. BuildToolWindow adds docking parts to the standard window frame, and BuildSelectorRow
// wires a label and two arrows to a selector. Button size and window gap are shared, so the docked
// position of a window follows from the same numbers as the buttons.
constexpr float kButtonSize = 48;     // canvas units
constexpr float kBarHeight = 56;
constexpr float kWindowGap = 8;       // between a docked window and its button

using engine::ui::Place;

// An icon-only styled button on `button` (which already has its Image and Button).
void AddIconButton(engine::Object* button, float iconSize) {
    auto* styled = button->AddComponent<Basic::ButtonExtension>();
    styled->useText = false;
    styled->useIcon = true;
    styled->buttonStyle = Basic::ButtonExtension::ButtonStyle::Custom;
    // Takes over the colour already on the Image, so callers must set that colour before calling
    // this.
    styled->buttonColor = button->GetComponent<engine::ui::Image>()->color;
    engine::Object* icon = engine::ui::CreateUIObject("Icon", button);
    Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {iconSize, iconSize});
    styled->iconDisplay = icon->AddComponent<engine::ui::Image>();
    // The icon lies over the button; without this it would be a pointer target itself.
    styled->iconDisplay->raycastTarget = false;
}

void BuildFunctionButton(engine::Object& root) {
    // Comes first because Place works on a RectTransform, which a fresh template root lacks.
    MakeInterfaceObject(root);
    Place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {kButtonSize, kButtonSize});
    root.AddComponent<engine::ui::Image>()->color = {0.16f, 0.18f, 0.22f, 0.9f};
    root.AddComponent<engine::ui::Button>();
    root.AddComponent<FunctionButton>();
    root.AddComponent<Basic::FloatingTip>();
    // Last, because it reads the Image added above. The icon comes out at 48 * 0.6 = 28.8 units.
    AddIconButton(&root, kButtonSize * 0.6f);
}

void BuildSeparator(engine::Object& root) {
    MakeInterfaceObject(root);
    Place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {2, kButtonSize * 0.75f});
    auto* line = root.AddComponent<engine::ui::Image>();
    line->color = {1, 1, 1, 0.35f};
    line->raycastTarget = false;
}

// One of a selector row's arrows: a square button with its glyph, `x` from the row's middle.
engine::ui::Button* AddSelectorArrow(engine::Object& row, const char* name, const char* glyph, float x) {
    engine::Object* arrow = engine::ui::CreateUIObject(name, &row);
    // BuildSelectorRow passes x = -120 and 120. The right arrow then spans 102 to 138, and the
    // 180-wide label ends at 90, which leaves 12 units between them.
    Place(arrow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {36, 36}, {x, 0});
    arrow->AddComponent<engine::ui::Image>()->color = {0.3f, 0.34f, 0.4f, 1};
    auto* button = arrow->AddComponent<engine::ui::Button>();
    engine::Object* label = engine::ui::CreateUIObject("Glyph", arrow);
    engine::ui::GetRectTransform(label)->Stretch();
    auto* text = label->AddComponent<engine::ui::Text>();
    text->SetText(glyph);
    text->fontSize = 20;
    text->raycastTarget = false;
    return button;
}

}  // namespace

void BuildSelectorRow(engine::Object& row, Basic::HorizontalSelector& selector) {
    engine::Object* label = engine::ui::CreateUIObject("Label", &row);
    Place(label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {180, 36});
    auto* text = label->AddComponent<engine::ui::Text>();
    text->fontSize = 18;
    text->raycastTarget = false;
    selector.label = label->AddComponent<Basic::Localization::LocalizedText>();
    // The listeners hold a Ref and test it, so a click after the selector is destroyed does
    // nothing.
    engine::Ref<Basic::HorizontalSelector> ref(&selector);
    AddSelectorArrow(row, "Previous", "<", -120)->onClick.AddListener([ref] {
        if (ref) ref->PreviousClick();
    });
    AddSelectorArrow(row, "Next", ">", 120)->onClick.AddListener([ref] {
        if (ref) ref->ForwardClick();
    });
}

void RegisterFunctionBarTemplates(engine::Runtime& rt) {
    rt.RegisterTemplate(kFunctionButtonTemplate, BuildFunctionButton);
    rt.RegisterTemplate(kFunctionSeparatorTemplate, BuildSeparator);
}

FunctionBar* CreateFunctionBar(engine::Object& canvas) {
    RegisterFunctionBarTemplates(canvas.runtime());
    engine::Object* barObject = engine::ui::CreateUIObject("FunctionBar", &canvas);
    // Kept inactive until the template ids and both containers are set, since the bar's first
    // rebuild uses them.
    barObject->SetActive(false);
    Place(barObject, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {900, kBarHeight}, {0, -8});
    auto* bar = barObject->AddComponent<FunctionBar>();
    bar->functionButtonTemplate = kFunctionButtonTemplate;
    bar->separatorTemplate = kFunctionSeparatorTemplate;

    engine::Object* row = engine::ui::CreateUIObject("Buttons", barObject);
    engine::ui::GetRectTransform(row)->Stretch();
    auto* layout = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->spacing = 6;
    layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    // Buttons and separators keep the sizes their templates give them; the layout only positions
    // them, centred as a group.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    bar->layoutRoot = row;

    // The way into the main menu without knowing its key: a button of the bar's own at its
    // left end, outside the row, so that no rebuild removes it.
    engine::Object* menu = canvas.runtime().Instantiate(kFunctionButtonTemplate, barObject);
    menu->SetName(kMenuButtonName);
    Place(menu, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {kButtonSize, kButtonSize});
    SetButtonIcon(*menu, kMenuIcon);
    SetButtonTip(*menu, kMenuButtonTip);
    menu->GetComponent<engine::ui::Button>()->onClick.AddListener([] {
        // The hook is looked up at each click, not captured, so the button follows whichever main
        // menu is installed at that moment.
        IMainMenuHook& mainMenu = Hooks::MainMenu();
        if (mainMenu.IsMenuOpen()) mainMenu.CloseMenu();
        else mainMenu.OpenMenu();
    });

    engine::Object* windows = engine::ui::CreateUIObject("ToolWindows", &canvas);
    engine::ui::GetRectTransform(windows)->Stretch();
    bar->windowLayoutRoot = windows;
    barObject->SetActive(true);
    return bar;
}

ToolWindowParts BuildToolWindow(engine::Object& root, const WindowFrameOptions& options) {
    // The frame comes first: the code below needs its Window and its caption bar.
    WindowFrameParts frame = BuildWindowFrame(root, options);
    auto* tool = root.AddComponent<ToolWindow>();
    tool->mainWindow = frame.window;
    // Offset from the button's centre to the window's centre. For a window 300 high it is -(24 + 8
    // + 150) = -182, so the window's top edge lies 32 below the button's centre, 8 below its
    // bottom edge.
    tool->dockingPositionDelta = {0, -(kButtonSize / 2 + kWindowGap + options.size.y / 2), 0};
    tool->dockIcon = "icon-dock";
    tool->detachIcon = "icon-detach";

    engine::Object* arrow = engine::ui::CreateUIObject("DockArrow", &root);
    // Its bottom edge sits on the window's top edge and its height equals the gap, so it bridges
    // the space up to the button when docked.
    Place(arrow, {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {16, kWindowGap});
    arrow->AddComponent<engine::ui::Image>()->raycastTarget = false;
    tool->dockArrow = arrow;

    engine::Object* dock = engine::ui::CreateUIObject("DockOrDetach", frame.captionBar);
    // With a caption height of 40 this is a 32-unit square moved 40 units in from the right end of
    // the caption bar, leaving that end free for the close control.
    Place(dock, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {options.captionHeight - 8, options.captionHeight - 8},
          {-options.captionHeight, 0});
    dock->AddComponent<engine::ui::Image>()->color = {0.3f, 0.34f, 0.4f, 1};
    engine::Ref<ToolWindow> target(tool);
    dock->AddComponent<engine::ui::Button>()->onClick.AddListener([target] {
        if (target) target->DockOrDetachTheWindow();
    });
    // Must follow the Image above, whose colour it copies.
    AddIconButton(dock, options.captionHeight * 0.5f);
    tool->dockOrDetachButton = dock;
    return {tool, frame.content};
}

}  // namespace Velmara3D::UI
