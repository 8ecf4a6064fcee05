// SPDX-License-Identifier: MIT
#include "src/menu/MainMenuBuilder.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/menu/AboutPanel.h"
#include "src/menu/MenuMainTabPages.h"
#include "src/menu/MenuWidgets.h"
#include "src/menu/ModeButton.h"
#include "src/menu/StickerButtonText.h"
#include "src/modes/OrienteeringMode/OrienteeringModeController.h"
#include "src/modes/PersonViewMode/PersonViewModeController.h"
#include "src/ui/InterfaceTemplates.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/ui/widgets/MenuMainTabButton.h"
#include "src/ui/widgets/TabButtonsGroup.h"

namespace Velmara3D::UI::Menu {
namespace {

using engine::ui::TextAnchor;
using Basic::Localization::LocalizedText;

// Creates the main menu's whole object tree in code and wires its parts together. BuildMainMenu
// puts the MenuUI component on the canvas first, because the sidebar buttons and the mode entries
// keep a pointer to it. The sidebar then yields the tab group that drives the pages, and each page
// gets a common frame before its own builder fills it. Tabs and pages are matched by position, so
// both lists must keep the same order. The menu object is made inactive at the end, so the caller
// receives a closed menu.
constexpr float kSidebarWidth = 260;

// The page: opens with a fade, activates itself, starts closed.
Basic::PageAnimationManager* AddPage(engine::Object* o) {
    o->AddComponent<engine::ui::CanvasGroup>();
    auto* page = o->AddComponent<Basic::PageAnimationManager>();
    page->openingAnimationStyle = Basic::PageAnimationStyle::SimpleFade;
    page->closingAnimationStyle = Basic::PageAnimationStyle::SimpleFade;
    page->openingAnimationDuration = page->closingAnimationDuration = 0.2f;
    page->controlActivationStateOfObject = true;
    // Only the menu object goes inactive. MenuUI sits on the canvas above it, so it can still take
    // the request to open.
    o->SetActive(false);
    return page;
}

// Two full-size images share the background: the main one, and a temporary one whose group starts
// at alpha 0, so at first only the main image shows. Neither takes pointer hits. The player gets
// both images, the group and the tip box, and does the rest from there.
void BuildBackground(engine::Object* menu, const MainMenuOptions& options) {
    engine::Object* root = Fill(menu, "Background");
    root->AddComponent<engine::ui::Image>()->color = {0.05f, 0.06f, 0.08f, 1};
    auto* player = root->AddComponent<BackgroundImagePlayer>();
    player->backgroundImages = options.backgroundImages;
    auto* main = Fill(root, "MainImage")->AddComponent<engine::ui::Image>();
    main->raycastTarget = false;
    engine::Object* temporary = Fill(root, "TemporaryImage");
    player->temporaryImageCanvasGroup = temporary->AddComponent<engine::ui::CanvasGroup>();
    player->temporaryImageCanvasGroup->alpha = 0;
    auto* temporaryImage = temporary->AddComponent<engine::ui::Image>();
    temporaryImage->raycastTarget = false;
    player->mainImageDisplay = main;
    player->temporaryImageDisplay = temporaryImage;
    // Below the pages, where no panel covers it.
    engine::Object* tip = Place(root, "TipBox", {1, 0}, {460, 32}, {-24, 12});
    tip->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 0.55f};
    player->tipBox = tip->AddComponent<engine::ui::CanvasGroup>();
    engine::Object* tipText = Fill(tip, "TipText", {12, 0}, {12, 0});
    Label(tipText, 16, TextAnchor::MiddleRight);
    player->tipText = tipText->AddComponent<LocalizedText>();
}

// Stacks the tabs downwards by index. The anchor is the top left corner, so tab 2 sits at y = -120
// - 54 * 2 = -228, and the height of 44 leaves a gap of 10 to the next tab.
Basic::TabButton* Tab(engine::Object* tabs, const char* name, const char* textId, int i) {
    engine::Object* o = Place(tabs, name, {0, 1}, {220, 44}, {20, -120 - 54.0f * static_cast<float>(i)});
    // The label takes no pointer hits, so this almost invisible image gives the tab its hit area.
    o->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 0.01f};
    o->AddComponent<engine::ui::Button>();
    Label(Fill(o, "Label", {16, 0}, {0, 0}), 20, TextAnchor::MiddleLeft, textId);
    engine::Object* line = Place(o, "Line", {0, 0}, {220, 3}, {0, 0});
    line->AddComponent<engine::ui::Image>()->color = {0.22f, 0.6f, 0.86f, 1};
    // The line's pivot is its left end, so a scale of 0 in x hides it and a growing scale draws it
    // from left to right.
    if (i != 0) line->transform().SetLocalScale({0, 1, 1});  // only the first tab starts active
    auto* tab = o->AddComponent<Basic::MenuMainTabButton>();
    tab->line = line;
    return tab;
}

// Returns the bar and hands the tab group back through `group`, which the caller needs to connect
// the pages.
engine::Object* BuildSidebar(engine::Object* menu, MenuUI* ui, Basic::TabButtonsGroup*& group) {
    engine::Object* bar = engine::ui::CreateUIObject("Sidebar", menu);
    auto* rt = engine::ui::GetRectTransform(bar);
    // Anchored along the whole left edge: the size delta adds 260 units of width to anchors that
    // coincide in x, and 0 to the parent's full height.
    rt->SetAnchors({0, 0}, {0, 1});
    rt->SetPivot({0, 0.5f});
    rt->SetSizeDelta({kSidebarWidth, 0});
    bar->AddComponent<engine::ui::Image>()->color = kPanelColor;
    Label(Place(bar, "Title", {0, 1}, {220, 60}, {20, -30}), 32, TextAnchor::MiddleLeft)->SetText("Velmara3D");
    engine::Object* tabs = Fill(bar, "Tabs");
    group = tabs->AddComponent<Basic::TabButtonsGroup>();
    // The position in this list has to equal the index given to Tab and the position of the
    // matching page in BuildMainMenu. A new tab in the middle shifts all three.
    group->tabButtons = {Tab(tabs, "HomeTab", "menu-tab-home", 0), Tab(tabs, "MultiplayerTab", "menu-tab-multiplayer", 1),
                         Tab(tabs, "SettingsTab", "menu-tab-settings", 2), Tab(tabs, "AboutTab", "menu-tab-about", 3)};
    // The click actions hold `ui` as a plain pointer. This works because the buttons are
    // descendants of the canvas object that carries MenuUI. Both are placed from the bottom: Quit
    // covers 24 to 68, Close starts at 80.
    MenuButton(Place(bar, "CloseButton", {0, 0}, {220, 44}, {20, 80}), "menu-close", [ui] { ui->CloseMenu(); },
               kQuietButtonColor);
    MenuButton(Place(bar, "QuitButton", {0, 0}, {220, 44}, {20, 24}), "menu-quit", [ui] { ui->Quit(); },
               engine::Color{0.55f, 0.25f, 0.25f, 1});
    return bar;
}

engine::Object* PageFrame(engine::Object* pages, const char* name, const char* titleId) {
    engine::Object* page = Fill(pages, name);
    // MenuMainTabPages fades the page through this group, and BuildAboutPage fetches it again for
    // its panel. Without it a tab change hides the old page at once instead of fading it.
    page->AddComponent<engine::ui::CanvasGroup>();
    page->AddComponent<engine::ui::Image>()->color = kPanelColor;
    Label(Place(page, "Title", {0, 1}, {600, 48}, {24, -14}), 28, TextAnchor::MiddleLeft, titleId);
    return page;
}

// The slot keeps a fixed height of 150 while the content inside it is resized between 96 and 150.
// Content is pinned to the slot's top left corner, so it grows downwards and stays inside the
// slot.
void ModeEntry(engine::Object* page, const char* name, const char* titleId, const char* descriptionId,
               const char* modeId, MenuUI* ui, float y) {
    engine::Object* slot = Place(page, name, {0, 1}, {520, 150}, {24, y});
    engine::Object* content = Place(slot, "Content", {0, 1}, {520, 96}, {0, 0});
    content->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 0.01f};
    engine::Object* background = Fill(content, "Background");
    background->AddComponent<engine::ui::Image>()->color = {0.14f, 0.16f, 0.2f, 0.95f};
    // The right inset of 514 in a content 520 wide leaves a strip of 6 units along the left edge.
    auto* highlight = Fill(content, "Highlight", {0, 0}, {514, 0})->AddComponent<engine::ui::Image>();
    Label(Place(content, "Name", {0, 1}, {330, 40}, {22, -8}), 24, TextAnchor::MiddleLeft, titleId);
    // Starts 52 below the top and is 70 high, so it ends at 122: past the collapsed height of 96
    // but inside the expanded 150.
    engine::Object* description = Place(content, "Description", {0, 1}, {470, 70}, {22, -52});
    Label(description, 15, TextAnchor::UpperLeft, descriptionId)->color = {1, 1, 1, 0.8f};
    auto* button = content->AddComponent<ModeButton>();
    button->descriptionText = description->AddComponent<engine::ui::CanvasGroup>();
    // Matches the collapsed state; ModeButton fades the text in when the entry expands.
    button->descriptionText->alpha = 0;
    button->menuUI = ui;
    button->content = content;
    button->posY1 = 96;
    button->posY2 = 150;
    button->background = background;
    button->highlightImage = highlight;
    button->targetModeId = modeId;
    button->belongingIds = {modeId};
    // The enter and leave buttons share one place. ModeButton's Update keeps just one of them
    // active, depending on whether this mode is running.
    button->gotoButton = Place(content, "GotoButton", {1, 1}, {120, 40}, {-14, -12});
    MenuButton(button->gotoButton.get(), "menu-mode-enter", [button] { button->GotoMode(); });
    button->goBackButton = Place(content, "GoBackButton", {1, 1}, {120, 40}, {-14, -12});
    MenuButton(button->goBackButton.get(), "menu-mode-leave", [button] { button->QuitMode(); }, kQuietButtonColor);
}

// The entries are 150 high and start 80 and 240 below the top, so the first ends at 230 and 10
// units stay free between them.
void BuildHomePage(engine::Object* page, MenuUI* ui, const MainMenuOptions& options) {
    ModeEntry(page, "PersonView", "menu-mode-person-view", "menu-mode-person-view-description",
              Modes::PersonViewMode::kPersonViewModeId, ui, -80);
    ModeEntry(page, "Orienteering", "menu-mode-orienteering", "menu-mode-orienteering-description",
              Modes::OrienteeringMode::kOrienteeringModeId, ui, -240);
    if (options.stickerButton) {
        engine::Object* sticker = Place(page, "StickerButton", {0, 0}, {240, 44}, {24, 24});
        MenuButton(sticker, kStickerButtonText, options.stickerButton);
        auto* text = sticker->AddComponent<StickerButtonText>();
        // Relies on the child that MenuButton creates under the name "Label"; renaming it there
        // breaks this lookup.
        text->label = sticker->Find("Label")->GetComponent<LocalizedText>();
        text->stickerCount = options.stickerCount;
        // Lets MenuUI show or hide the button in its Update. Without a sticker action the
        // reference stays empty and Update leaves early.
        ui->stickerPaste = sticker;
    }
    // The x of 284 is 24 + 240 + 20, to the right of the sticker button. The place stays the same
    // when there is no sticker button.
    if (options.avatarEntry)
        MenuButton(Place(page, "AvatarButton", {0, 0}, {240, 44}, {284, 24}), "menu-avatar", options.avatarEntry);
}

void BuildAboutPage(engine::Object* page, const MainMenuOptions& options) {
    // The top inset of 76 clears the page title, which starts at 14 and is 48 high, so it ends at
    // 62.
    engine::Object* view = Fill(page, "ScrollView", {24, 24}, {24, 76});
    view->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 0.2f};
    view->AddComponent<engine::ui::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    engine::Object* content = engine::ui::CreateUIObject("Content", view);
    auto* rt = engine::ui::GetRectTransform(content);
    // The content hangs from the top edge of the view, 40 narrower than it and 900 high. The text
    // starts at 52 and is 840 high, ending at 892, so a longer text needs a larger content height
    // too.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({-40, 900});
    rt->SetAnchoredPosition({0, 0});
    Label(Place(content, "Version", {0, 1}, {700, 32}, {0, -10}), 20, TextAnchor::MiddleLeft)
        ->SetText("Velmara3D " + options.versionText);
    Label(Place(content, "Text", {0, 1}, {760, 840}, {0, -52}), 18, TextAnchor::UpperLeft, "menu-about-text");
    scroll->content = content;
    scroll->horizontal = false;
    auto* about = page->AddComponent<AboutPanel>();
    about->scrollView = scroll;
    // This is the group from PageFrame, the same one the tab change animates.
    about->canvasGroup = page->GetComponent<engine::ui::CanvasGroup>();
    about->fadeInDelay = 0.2f;
    about->fadeIn = 0.6f;
    about->scrollSpeed = -0.01f;  // downwards, about a minute for the whole text
}

}  // namespace

MenuUI* BuildMainMenu(engine::Runtime& rt, const MainMenuOptions& options) {
    engine::Object* canvas = engine::ui::CreateUIObject(kMenuCanvas, nullptr);
    canvas->AddComponent<engine::ui::Canvas>()->SetSortingOrder(kMenuCanvasSortingOrder);
    UI::ScaleWithScreen(*canvas);
    auto* ui = canvas->AddComponent<MenuUI>();
    engine::Object* menu = Fill(canvas, "Menu");
    menu->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 1};

    BuildBackground(menu, options);
    Basic::TabButtonsGroup* group = nullptr;
    BuildSidebar(menu, ui, group);
    // The left inset is 260 + 24 = 284, clear of the sidebar. The bottom inset of 56 leaves the
    // tip box visible, which reaches up to 12 + 32 = 44.
    engine::Object* pages = Fill(menu, "Pages", {kSidebarWidth + 24, 56}, {24, 24});
    auto* pageGroup = pages->AddComponent<MenuMainTabPages>();
    // BuildSidebar has to run before this, since it is what sets `group`.
    pageGroup->tabButtons = group;
    pageGroup->indexOfSettings = 2;

    engine::Object* home = PageFrame(pages, "HomePage", "menu-home-title");
    BuildHomePage(home, ui, options);
    engine::Object* multiplayer = PageFrame(pages, "MultiplayerPage", "menu-tab-multiplayer");
    BuildMultiplayerPage(*multiplayer, options);
    engine::Object* settings = PageFrame(pages, "SettingsPage", "menu-tab-settings");
    BuildSettingsPage(*settings, options);
    engine::Object* about = PageFrame(pages, "AboutPage", "menu-tab-about");
    BuildAboutPage(about, options);
    pageGroup->pages = {home, multiplayer, settings, about};
    // Only the home page stays active, in step with the first tab being the one drawn as selected.
    for (engine::Object* p : {multiplayer, settings, about}) p->SetActive(false);

    ui->page = AddPage(menu);
    return ui;
}

}  // namespace Velmara3D::UI::Menu
