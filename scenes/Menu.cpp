// SPDX-License-Identifier: MIT
#include "scenes/Menu.h"

#include <filesystem>
#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "scenes/Avatars.h"
#include "scenes/InputLayer.h"
#include "scenes/Music.h"
#include "scenes/SkyTimeWeatherManager.h"
#include "src/accounts/AccountManager.h"
#include "src/app/DebugHelper.h"
#include "src/menu/LobbyPage.h"
#include "src/menu/MainMenuBuilder.h"
#include "src/menu/MenuMainTabPages.h"
#include "src/menu/MenuWidgets.h"
#include "src/modes/Avatar/AvatarController.h"
#include "src/modes/Avatar/AvatarSelector.h"
#include "src/modes/Avatar/AvatarViewExposureControl.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/modes/Avatar/AvatarManager.h"
#include "src/modes/ModesManager.h"
#include "src/modes/PersonViewMode/PersonViewModeController.h"
#include "src/stickers/ui/StickersFunctionWindow.h"
#include "src/ui/UIInterfaceManager.h"
#include "src/ui/function_bar/FunctionBar.h"
#include "src/multiplayer/GameServerManager.h"
#include "src/stickers/world/StickersUIManager.h"
#include "src/app/ObjectInfo.h"
#include "src/input/ProxyInputSystem.h"
#include "src/settings/SettingsManager.h"
#include "src/startup/StartupServices.h"
#include "src/ui/Hooks.h"

namespace Velmara3D::Scenes {

void PlaceApplicationLog(engine::Runtime& runtime) {
    using Tolvik::VavodIdudazore::Debugging::DebugHelper;
    if (DebugHelper::isInited()) return;
    engine::Object* o = runtime.CreateObject("DebugHelper");
    runtime.DontDestroyOnLoad(o);
    o->AddComponent<DebugHelper>();
}

namespace {

// The menu's background pictures of the site (asset paths) and their captions.
constexpr std::pair<const char*, const char*> kMenuBackgrounds[] = {
    {"menu/site-overview.png", "menu-background-overview"},
    {"menu/site-street.png", "menu-background-street"},
};
constexpr const char* kHourDayPicture = "menu/hour-day.png";
constexpr const char* kHourNightPicture = "menu/hour-night.png";

// The program's settings, in the order they are applied at start.
UI::Settings::SettingsProfile DefaultSettings() {
    UI::Settings::SettingsProfile p;
    for (auto [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"interface-language", UI::LoadingScenes::kDefaultLanguage},
             {"graphics-fps", "2"},
             {"graphics-vsync", "1"},
             {"graphics-aa", "0"},
             {"graphics-generalquality", "2"},
             {"graphics-plantsrenderinglevel", "2"},
             {"graphics-window", "1"},
             {"debug-showfps", "0"},
             {"audio-bgm", "0.8"},
             {"audio-sfx", "0.8"},
             {"control-person-view-sensitivity", "1"}})
        p.settingValues.push_back({key, value});
    return p;
}

// The mixer named `name` of the audio system, once a scene has made it, with
// the exposed volume parameter `parameter`; null before that.
std::shared_ptr<engine::audio::AudioMixer> MixerWith(engine::Runtime& rt, const char* name,
                                                     const char* parameter) {
    auto* audio = rt.GetSystem<engine::audio::AudioSystem>();
    std::shared_ptr<engine::audio::AudioMixer> mixer = audio ? audio->FindMixer(name) : nullptr;
    if (mixer && !mixer->HasParameter(parameter)) mixer->ExposeParameter(parameter, 0);
    return mixer;
}

// The person view's stickers tool unit in the function bar, with its group.
std::pair<std::shared_ptr<UI::FunctionGroup>, std::shared_ptr<UI::FunctionUnit>> StickersUnitInBar() {
    if (UI::FunctionBar* bar = UI::FunctionBar::instance)
        for (const auto& group : bar->functionGroups)
            for (const auto& unit : group->functions)
                if (unit->functionWindow == Multiplayer::Stickers::kStickersFunctionWindowTemplate) return {group, unit};
    return {};
}

// How many frames the sticker button waits for the person view to put its tool buttons up.
constexpr int kStickersWindowWaitFrames = 300;

// Leaves the menu for the stickers tool window. The window belongs to the
// person view: when its tool buttons are not on the bar, the person view is
// entered first, after asking (as the mode buttons do) when that leaves
// another second-level mode; No keeps the menu and the modes as they were.
engine::Routine OpenStickersWindow() {
    if (!StickersUnitInBar().second) {
        auto* modes = Modes::ModesManager::Instance();
        if (!modes) co_return;
        if (modes->localModePath.size() > 1) {
            UI::UIInterfaceManager* hub = UI::UIInterfaceManager::Instance;
            if (!hub) co_return;
            int answer = 0;
            auto store = [&answer](int chosen) { answer = chosen; };
            engine::Routine ask = hub->YesNoMessageBoxCoroutine("menu-home-modes-quit-and-go-title", nullptr,
                                                                "menu-home-modes-quit-and-go-content", nullptr, "", store);
            co_await std::move(ask);
            modes = Modes::ModesManager::Instance();
            if (answer != 1 || !modes) co_return;
            modes->GoBackToMode(0);
        }
        modes->GotoMode(Modes::PersonViewMode::kPersonViewModeId);
    }
    if (auto* menu = UI::Menu::MenuUI::Instance) menu->CloseMenu();
    for (int i = 0; i < kStickersWindowWaitFrames && !StickersUnitInBar().second; ++i) co_await engine::NextFrame{};
    auto [group, unit] = StickersUnitInBar();
    if (UI::FunctionBar* bar = UI::FunctionBar::instance; bar && unit) bar->OpenWindow(group, unit);
}

// The menu's avatar view: the preview body in a small studio of its own, far
// below the site and away from the editor's, and a camera that frames it in
// the right part of the screen, where the home page leaves room for it.
constexpr engine::Vector3 kMenuStudioPosition{60, -400, 0};
constexpr engine::Vector3 kMenuCameraPosition{-2.76f, 0.5f, -6.2f};  // the body appears right of the centre
constexpr float kMenuCameraFarClip = 30;
constexpr int kMenuCameraDepth = 60;  // over the game's and the editor's cameras
// The home page's panel while the body shows through it, and otherwise.
constexpr float kHomeSeeThroughAlpha = 0.45f;

struct MenuAvatarStudio {
    engine::Object* camera = nullptr;
    Modes::PersonViewMode::AvatarCustomization::AvatarController* preview = nullptr;
};

MenuAvatarStudio BuildMenuAvatarStudio(engine::Runtime& rt) {
    engine::Object* studio = rt.CreateObject("MenuAvatarStudio");
    studio->transform().SetPosition(kMenuStudioPosition);
    engine::Object* floor = engine::Object::Create("Floor", studio);
    floor->transform().SetLocalPosition({0, -0.03f, 0});
    floor->transform().SetLocalScale({1.3f, 0.06f, 1.3f});  // within the home page's avatar panel
    auto* floorRenderer = floor->AddComponent<engine::render::MeshRenderer>();
    floorRenderer->primitive = engine::render::PrimitiveType::Cylinder;
    floorRenderer->SetColor({0.78f, 0.8f, 0.84f, 1});
    engine::Object* preview = engine::Object::Create("Preview", studio);
    preview->transform().SetLocalRotation(engine::Quaternion::Euler({0, 200, 0}));  // facing the camera, turned a little
    engine::Object* models = engine::Object::Create("Models", preview);
    auto* controller = preview->AddComponent<Modes::PersonViewMode::AvatarCustomization::AvatarController>();
    controller->avatars = BuildAvatarModels(*models);
    engine::Object* cameraObject = engine::Object::Create("Camera", studio);
    cameraObject->transform().SetLocalPosition(kMenuCameraPosition);
    auto* camera = cameraObject->AddComponent<engine::render::Camera>();
    camera->depth = kMenuCameraDepth;
    camera->fieldOfView = 40;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = kMenuCameraFarClip;
    camera->clearColor = {0.1f, 0.11f, 0.14f, 1};
    // The studio is lit by the site's sun and moon, about a fifth as bright
    // by night as by day: the exposure makes up for it.
    auto* exposure = cameraObject->AddComponent<Modes::PersonViewMode::AvatarViewExposureControl>();
    exposure->environmentManager = []() -> engine::env::SkyTimeWeather* {
        auto* owner = SkyTimeWeatherManager::Instance;
        return owner ? &owner->sky() : nullptr;
    };
    exposure->exposureCurve = engine::AnimationCurve{{0, 5}, {0.45f, 3.5f}, {0.55f, 1.3f}, {0.65f, 1}, {1, 1}};
    exposure->volume = camera;
    cameraObject->SetActive(false);
    return {cameraObject, controller};
}

// While the menu is open on its home page, the preview body shows through
// the page: its camera draws, and the menu's opaque backdrop and background
// pictures stand aside. The screens under the menu (the main canvas with the
// function bar and the other canvases drawn below it) are not drawn then, as
// the opaque backdrop would have hidden them. On the other pages, and with
// the menu closed, all is as before.
class MenuHomeBackdrop : public engine::Component {
  public:
    engine::Ref<UI::Menu::MenuUI> menu;
    engine::Ref<UI::Menu::MenuMainTabPages> pages;
    engine::Ref<engine::Object> home, background, camera;
    engine::Ref<engine::ui::Image> backdrop, homePanel;
    // The preview body, handed to the avatar manager (which puts the current
    // choice on it every frame) once the manager is there.
    engine::Ref<Modes::PersonViewMode::AvatarCustomization::AvatarController> preview;

    void Update() override {
        if (auto* avatars = Modes::PersonViewMode::AvatarManager::Instance; avatars && preview && !avatars->avatarPreview)
            avatars->avatarPreview = preview;
        const bool onHome = menu && menu->isMenuOpen && pages && pages->currentActiveIndex == 0 && home &&
                            home->activeInHierarchy();
        if (engine::Object* c = camera.get(); c && c->activeSelf() != onHome) c->SetActive(onHome);
        if (engine::Object* b = background.get(); b && b->activeSelf() == onHome) b->SetActive(!onHome);
        if (engine::ui::Image* image = backdrop.get()) image->SetEnabled(!onHome);
        if (engine::ui::Image* image = homePanel.get()) image->color.a = onHome ? kHomeSeeThroughAlpha : UI::Menu::kPanelColor.a;
        if (onHome) HideScreensBelow();
        else ShowHiddenScreens();
    }
    void OnDisable() override { ShowHiddenScreens(); }

  private:
    void HideScreensBelow() {
        auto* own = object().GetComponent<engine::ui::Canvas>();
        if (!own) return;
        for (engine::ui::Canvas* c : runtime().FindObjectsOfType<engine::ui::Canvas>()) {
            if (c == own || !c->enabled() || !c->isRootCanvas() || c->sortingOrder() >= own->sortingOrder()) continue;
            c->SetEnabled(false);
            hidden_.emplace_back(c);
        }
    }
    void ShowHiddenScreens() {
        for (auto& c : hidden_)
            if (engine::ui::Canvas* canvas = c.get()) canvas->SetEnabled(true);
        hidden_.clear();
    }
    std::vector<engine::Ref<engine::ui::Canvas>> hidden_;
};

// The menu's avatar view on the home page, right of the mode entries: the
// body the user wears (the preview, following each choice saved in the
// editor, which the home page's avatar button opens) and its model's name.
void BuildAvatarView(engine::Runtime& rt, UI::Menu::MenuUI& menu) {
    using UI::Menu::Fill;
    using UI::Menu::Label;
    using UI::Menu::MenuButton;
    using UI::Menu::Place;
    using engine::ui::TextAnchor;
    engine::Object* root = menu.object().Find("Menu");
    engine::Object* home = root ? root->Find("Pages/HomePage") : nullptr;
    if (!home) return;
    engine::Object* view = Place(home, "AvatarView", {1, 1}, {300, 400}, {-24, -80});
    view->AddComponent<engine::ui::Image>()->color = {0.14f, 0.16f, 0.2f, 0.2f};
    Label(Place(view, "Title", {0, 1}, {260, 40}, {20, -8}), 22, TextAnchor::MiddleLeft, "menu-avatar");
    engine::Object* selectorObject = Place(view, "Selector", {0.5f, 0}, {260, 34}, {0, 16});
    selectorObject->AddComponent<engine::ui::Image>()->color = {0.16f, 0.18f, 0.21f, 1};
    auto* selector = selectorObject->AddComponent<UI::Basic::HorizontalSelector>();
    selector->enableIndicators = false;
    engine::Object* label = Fill(selectorObject, "Label", {40, 0}, {40, 0});
    Label(label, 18, TextAnchor::MiddleCenter);
    selector->label = label->AddComponent<UI::Basic::Localization::LocalizedText>();
    for (bool next : {false, true})
        MenuButton(Place(selectorObject, next ? "Next" : "Previous", {next ? 1.0f : 0.0f, 0.5f}, {34, 34}, {0, 0}), nullptr,
                   [selector, next] { next ? selector->ForwardClick() : selector->PreviousClick(); },
                   UI::Menu::kQuietButtonColor)
            ->object()
            .Find("Label")
            ->GetComponent<engine::ui::Text>()
            ->SetText(next ? ">" : "<");
    view->AddComponent<Modes::PersonViewMode::AvatarSelector>()->horizontalSelector = selector;
    menu.AvatarManagerView = view;

    MenuAvatarStudio studio = BuildMenuAvatarStudio(rt);
    auto* backdrop = menu.object().AddComponent<MenuHomeBackdrop>();
    backdrop->menu = &menu;
    backdrop->pages = root->Find("Pages")->GetComponent<UI::Menu::MenuMainTabPages>();
    backdrop->home = home;
    backdrop->background = root->Find("Background");
    backdrop->camera = studio.camera;
    backdrop->preview = studio.preview;
    backdrop->backdrop = root->GetComponent<engine::ui::Image>();
    backdrop->homePanel = home->GetComponent<engine::ui::Image>();
}

}  // namespace

void SetLookSensitivity(engine::Runtime& runtime, float multiplier) {
    for (auto* info : runtime.FindObjectsOfType<Utility::ObjectInfo>()) {
        if (info->info1 != kCharacterInputLabel) continue;
        if (auto* adapter = info->object().GetComponent<InputManagement::InputSystem::ProxyInputSystem>())
            adapter->lookSensitivity = multiplier;
        return;
    }
}

void PlaceSettings(engine::Runtime& runtime) {
    using UI::Settings::SettingsManager;
    if (SettingsManager::Instance) return;
    engine::Object* o = runtime.CreateObject("SettingsManager");
    runtime.DontDestroyOnLoad(o);
    o->SetActive(false);
    auto* manager = o->AddComponent<SettingsManager>();
    manager->defaultProfile = DefaultSettings();
    manager->languages = {{"zh-CN", "中文", ""}, {"en-US", "English", ""}};
    manager->qualityLevels = {{0}, {1}, {2}};
    manager->beforeApply = [](SettingsManager& m) {
        m.bgmMixer = MixerWith(m.runtime(), kMusicMixer, kMusicSettingVolume);
        m.sfxMixer = MixerWith(m.runtime(), "Effects", "sfx_volume");
    };
    manager->setPlantsRenderingLevel = [](const std::string& level) {
        if (auto* plants = UI::Hooks::VegetationLevel()) plants->SetPlantsRenderingLevel(level);
    };
    manager->setPersonViewSensitivity = [&runtime](float v) { SetLookSensitivity(runtime, v); };
    manager->skyTimeWeather = []() -> engine::env::SkyTimeWeather* {
        return SkyTimeWeatherManager::Instance ? &SkyTimeWeatherManager::Instance->sky() : nullptr;
    };
    o->SetActive(true);
}

UI::Menu::MenuUI* BuildMainMenu(engine::Runtime& rt, InputManagement::InputSystem::BasicInteractionInput* keys) {
    UI::Menu::MainMenuOptions options;
    options.isLogin = [] {
        return AccountManagement::AccountManager::Instance && AccountManagement::AccountManager::Instance->isLogin;
    };
    options.playerCount = []() -> std::optional<int> {
        auto* server = Multiplayer::GameServerManagement::GameServerManager::Instance;
        return server ? std::optional<int>(server->PlayerCount()) : std::nullopt;
    };
    options.stickerCount = []() -> std::optional<int> {
        auto* stickers = Multiplayer::Stickers::StickersUIManager::Instance;
        return stickers ? std::optional<int>(stickers->currentStickersCount()) : std::nullopt;
    };
    for (const auto& [picture, tip] : kMenuBackgrounds)
        if (std::filesystem::exists(engine::Application::AssetPath(picture))) options.backgroundImages.push_back({tip, picture});
    for (int hour = 0; hour < 24; ++hour)
        options.hourPictures.push_back(hour >= 6 && hour < 18 ? kHourDayPicture : kHourNightPicture);
    // Both leave the menu for a window of the main screen: the avatar editor, and the
    // stickers tool window with its button that starts posting a sticker.
    options.avatarEntry = [] {
        auto* menu = UI::Menu::MenuUI::Instance;
        if (menu) menu->CloseMenu();
        if (menu && menu->isMenuOpen) return;  // the menu was still animating: stay in it
        if (auto* avatars = Modes::PersonViewMode::AvatarManager::Instance) avatars->OpenEditor();
    };
    options.stickerButton = [] {
        if (auto* menu = UI::Menu::MenuUI::Instance) menu->StartRoutine(OpenStickersWindow());
    };
    options.versionText = engine::Application::version();
    options.languages = {{"zh-CN", "中文"}, {"en-US", "English"}};
    UI::Menu::MenuUI* menu = UI::Menu::BuildMainMenu(rt, options);
    BuildAvatarView(rt, *menu);
    UI::Menu::RegisterLobbyCellTemplate(rt, options.hourPictures);
    if (keys) keys->menuUI = engine::Ref<InputManagement::InputSystem::IMainMenu>(menu, menu->handleBlock());
    return menu;
}

}  // namespace Velmara3D::Scenes
