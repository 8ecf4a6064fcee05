// SPDX-License-Identifier: MIT
#include "scenes/Menu.h"

#include <filesystem>
#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "scenes/InputLayer.h"
#include "scenes/Music.h"
#include "scenes/SkyTimeWeatherManager.h"
#include "src/accounts/AccountManager.h"
#include "src/app/DebugHelper.h"
#include "src/menu/LobbyPage.h"
#include "src/menu/MainMenuBuilder.h"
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
    options.versionText = engine::Application::version();
    options.languages = {{"zh-CN", "中文"}, {"en-US", "English"}};
    UI::Menu::MenuUI* menu = UI::Menu::BuildMainMenu(rt, options);
    UI::Menu::RegisterLobbyCellTemplate(rt, options.hourPictures);
    if (keys) keys->menuUI = engine::Ref<InputManagement::InputSystem::IMainMenu>(menu, menu->handleBlock());
    return menu;
}

}  // namespace Velmara3D::Scenes
