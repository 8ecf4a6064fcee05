// SPDX-License-Identifier: MIT
#include "src/startup/StartupScenes.h"

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/accounts/UserLogin.h"
#include "src/accounts/UserLoginTemplate.h"
#include "src/startup/LoadingPageManager.h"
#include "src/startup/ProgramStartManager.h"
#include "src/startup/StartupServices.h"
#include "src/ui/InterfaceTemplates.h"
#include "src/ui/LoadingCanvas.h"

namespace Velmara3D::UI::LoadingScenes {
namespace {

using Basic::PageAnimationManager;
using Basic::PageAnimationStyle;
using Basic::PageState;

// Makes `o` a fading page that deactivates its object once closed.
PageAnimationManager* MakePage(engine::Object* o, PageState initial) {
    // The object may come from a template that already carries a group, so one is added only when
    // it is missing.
    if (!o->GetComponent<engine::ui::CanvasGroup>()) o->AddComponent<engine::ui::CanvasGroup>();
    auto* page = o->AddComponent<PageAnimationManager>();
    page->openingAnimationStyle = PageAnimationStyle::SimpleFade;
    page->closingAnimationStyle = PageAnimationStyle::SimpleFade;
    page->controlActivationStateOfObject = true;
    // The starting state is set directly, not by opening or closing the page, so the caller must
    // bring the object's active state in line, as BuildLoginScene does for the loading page.
    page->pageState = initial;
    return page;
}

// Creates a child that covers its parent's whole rectangle with one color. Components run from 0
// to 1 with alpha last, so {0, 0, 0, 1} is opaque black.
engine::Object* FullScreen(const char* name, engine::Object* parent, engine::Color color) {
    engine::Object* o = engine::ui::CreateUIObject(name, parent);
    engine::ui::GetRectTransform(o)->Stretch();
    o->AddComponent<engine::ui::Image>()->color = color;
    return o;
}

// Creates a canvas on an object without a parent. For the splash scene this makes it the root that
// ProgramStartManager::Awake keeps across the load, together with the pages beneath it.
engine::Object* Canvas(const char* name, int sortingOrder) {
    engine::Object* o = engine::ui::CreateUIObject(name, nullptr);
    o->AddComponent<engine::ui::Canvas>()->SetSortingOrder(sortingOrder);
    ScaleWithScreen(*o);
    return o;
}

}  // namespace

// Both pages start open because the start-up sequence only ever closes them. The black screen is
// created before the splash page, so it is the earlier sibling and lies behind it.
void BuildSplashScene(engine::Scene&, engine::Runtime& runtime) {
    CreateStartupServices(runtime);
    engine::Object* root = Canvas("ProgramStart", kBlackScreenSortingOrder);
    auto* start = root->AddComponent<ProgramStartManager>();
    start->blackScreen = MakePage(FullScreen("BlackScreen", root, {0, 0, 0, 1}), PageState::Open);

    engine::Object* splash = FullScreen("SplashScreen", root, {0.08f, 0.1f, 0.14f, 1});
    engine::Object* title = engine::ui::CreateUIObject("Title", splash);
    engine::ui::GetRectTransform(title)->Stretch();
    auto* text = title->AddComponent<engine::ui::Text>();
    text->SetText(engine::Application::productName());
    text->fontSize = 64;
    text->alignment = engine::ui::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    start->splashScreenPage = MakePage(splash, PageState::Open);
}

// The manager is created before the objects it drives, and its fields are filled in as these are
// built. A template that cannot be instantiated skips its block and leaves the matching fields
// unassigned.
void BuildLoginScene(engine::Scene&, engine::Runtime& runtime) {
    // Has to run before the sign-in dialog is instantiated below, because it registers that
    // dialog's template.
    CreateStartupServices(runtime);
    engine::Object* root = Canvas("LoginCanvas", kLoginCanvasSortingOrder);
    auto* manager =
        engine::ui::CreateUIObject("LoadingPageManager", root)->AddComponent<LoadingPageManager>();

    engine::Object* page = engine::ui::CreateUIObject("LoadingPage", root);
    engine::ui::GetRectTransform(page)->Stretch();
    manager->loadingPage = MakePage(page, PageState::Closed);
    // Switched off before the loading canvas is instantiated under it, so the canvas is created
    // beneath an inactive parent and stays hidden until the page is opened.
    page->SetActive(false);
    if (engine::Object* canvas = runtime.Instantiate(kLoadingCanvasTemplate, page)) {
        engine::ui::GetRectTransform(canvas)->Stretch();
        // A template with a canvas of its own would otherwise keep its own sorting order instead
        // of lying level with the sign-in pages.
        if (auto* nested = canvas->GetComponent<engine::ui::Canvas>())
            nested->SetSortingOrder(kLoginCanvasSortingOrder);
        manager->loadingCanvas = canvas->GetComponent<LoadingCanvas>();
    }

    if (engine::Object* dialog = runtime.Instantiate(AccountManagement::kUserLoginTemplate, root)) {
        manager->userLogin = dialog->GetComponent<AccountManagement::UserLogin>();
        manager->loginWindow = MakePage(dialog, PageState::Closed);
    }
}

}  // namespace Velmara3D::UI::LoadingScenes
