// SPDX-License-Identifier: MIT
#include "scenes/Menu.h"

#include "engine/audio/AudioSystem.h"
#include "scenes/Music.h"
#include "scenes/SkyTimeWeatherManager.h"
#include "src/app/DebugHelper.h"
#include "src/settings/SettingsManager.h"
#include "src/startup/StartupServices.h"

namespace Velmara3D::Scenes {

void PlaceApplicationLog(engine::Runtime& runtime) {
    using Tolvik::VavodIdudazore::Debugging::DebugHelper;
    if (DebugHelper::isInited()) return;
    engine::Object* o = runtime.CreateObject("DebugHelper");
    runtime.DontDestroyOnLoad(o);
    o->AddComponent<DebugHelper>();
}

namespace {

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
        m.bgmMixer = MixerWith(m.runtime(), kMusicMixer, "music_volume_2");
        m.sfxMixer = MixerWith(m.runtime(), "Effects", "sfx_volume");
    };
    manager->skyTimeWeather = []() -> engine::env::SkyTimeWeather* {
        return SkyTimeWeatherManager::Instance ? &SkyTimeWeatherManager::Instance->sky() : nullptr;
    };
    o->SetActive(true);
}

}  // namespace Velmara3D::Scenes
