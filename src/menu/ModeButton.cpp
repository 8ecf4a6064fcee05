// SPDX-License-Identifier: MIT
#include "src/menu/ModeButton.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "src/menu/MenuUI.h"
#include "src/modes/Mode.h"
#include "src/modes/ModesManager.h"
#include "src/ui/UIInterfaceManager.h"

namespace Velmara3D::UI::Menu {

// Runs one mode entry: Update compares the player's second-level mode with the entry's ids and
// sets the highlight, which the pointer handler reads before expanding. Entering goes straight to
// the target mode or, if another mode is running, through a question in a coroutine. Each
// completed entry or exit ends by closing the menu.
Modes::ModesManager* ModeButton::Modes() const {
    return modesManager ? modesManager() : Modes::ModesManager::Instance();
}

void ModeButton::Expand(bool expanded) {
    if (engine::Object* c = content.get()) {
        engine::ui::RectTransform* rt = engine::ui::GetRectTransform(c);
        // Stops a height change still under way, so entering and leaving quickly do not leave two
        // tweens writing the same size. Setting the target below lets the next call find this one.
        engine::ui::Tweens(runtime()).KillTarget(rt);
        engine::TweenOptions options;
        options.target = rt;
        engine::Ref<engine::Object> alive(c);
        // The getter and setter use a plain pointer to the rectangle, so the tween is tied to the
        // life of the content object.
        options.alive = [alive] { return static_cast<bool>(alive); };
        const float to = expanded ? posY2 : posY1;
        engine::ui::Tweens(runtime()).To(
            [rt] { return rt->sizeDelta().y; }, to, duration,
            [rt](float h) { rt->SetSizeDelta({rt->sizeDelta().x, h}); }, options);
    }
    if (auto* d = descriptionText.get()) engine::ui::TweenAlpha(*d, expanded ? 1.0f : 0.0f, duration);
    if (engine::Object* b = background.get()) {
        const float s = expanded ? backgroundMaxSize : 1.0f;
        engine::ui::TweenScale(*b, {s, s, s}, duration);
    }
}

void ModeButton::Awake() {
    if (engine::Application::isMobilePlatform()) Expand(true);
}

// A highlighted entry does not expand on entering, but leaving it still runs the collapse.
void ModeButton::OnPointerEnter(engine::ui::PointerEventData&) {
    if (!isHighLighted) Expand(true);
}

// On mobile platforms Awake asks for the expanded state, and leaving the entry does not undo it.
void ModeButton::OnPointerExit(engine::ui::PointerEventData&) {
    if (!engine::Application::isMobilePlatform()) Expand(false);
}

void ModeButton::Update() {
    Modes::ModesManager* modes = Modes();
    const Modes::Mode* sub = modes ? modes->SubRootMode() : nullptr;
    isHighLighted = sub && std::find(belongingIds.begin(), belongingIds.end(), sub->modeId) != belongingIds.end();
    // The active state is compared first, so SetActive is called only when the highlight has
    // changed.
    if (engine::Object* o = goBackButton.get(); o && o->activeSelf() != isHighLighted) o->SetActive(isHighLighted);
    if (engine::Object* o = gotoButton.get(); o && o->activeSelf() == isHighLighted) o->SetActive(!isHighLighted);
    if (engine::ui::Image* image = highlightImage.get())
        image->color = isHighLighted ? highlightColor : engine::Color{0, 0, 0, 1};
}

void ModeButton::CloseMenu() {
    if (MenuUI* menu = menuUI.get())
        menu->CloseMenu();
    else if (MenuUI::Instance)
        MenuUI::Instance->CloseMenu();
}

void ModeButton::GotoMode() {
    Modes::ModesManager* modes = Modes();
    if (!modes) return;
    // The path's first element is the root, so a size of 1 means no second-level mode runs and
    // nothing needs asking.
    if (modes->localModePath.size() > 1) {
        StartRoutine(AskAndGo());
        return;
    }
    modes->GotoMode(targetModeId);
    CloseMenu();
}

engine::Routine ModeButton::AskAndGo() {
    UIInterfaceManager* hub = UIInterfaceManager::Instance;
    if (!hub) co_return;
    int answer = 0;
    // The reference stays valid while the box is open, because `answer` lives in the coroutine's
    // frame.
    auto store = [&answer](int chosen) { answer = chosen; };
    engine::Routine ask = hub->YesNoMessageBoxCoroutine("menu-home-modes-quit-and-go-title", nullptr,
                                                        "menu-home-modes-quit-and-go-content", nullptr, "",
                                                        store);
    co_await std::move(ask);
    // The answer stays 0 unless the box reports a choice, and anything but 1 leaves mode and menu
    // as they are.
    if (answer != 1) co_return;
    // Fetched again, since the manager may have changed while the box was open.
    Modes::ModesManager* modes = Modes();
    if (!modes) co_return;
    // Back to the root first, so that the target becomes the second-level mode instead of being
    // stacked on the old one.
    modes->GoBackToMode(0);
    modes->GotoMode(targetModeId);
    CloseMenu();
}

// Closes the menu even without a mode manager, whereas GotoMode then leaves it open.
void ModeButton::QuitMode() {
    if (Modes::ModesManager* modes = Modes()) modes->GoBackToMode(0);
    CloseMenu();
}

}  // namespace Velmara3D::UI::Menu
