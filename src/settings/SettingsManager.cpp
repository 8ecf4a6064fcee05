// SPDX-License-Identifier: MIT
#include "src/settings/SettingsManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/QualitySettings.h"
#include "src/app/CameraActivationManager.h"
#include "src/settings/SettingsValue.h"
#include "src/ui/UIInterfaceManager.h"
#include "src/ui/localization/LocalizationManager.h"

namespace Velmara3D::UI::Settings {
namespace {

// The result is false so that ApplySetting can log and refuse in one return statement.
bool Bad(const std::string& name, const std::string& value) {
    engine::Log::Error("[SettingsManager] The value \"" + value + "\" of the setting " + name +
                       " is not valid.");
    return false;
}

}  // namespace

// The pointer leads into `languages` and holds only while that list is unchanged. An unknown id
// gives null; with duplicate ids the first one wins.
const std::string* SettingsManager::GetLanguageProfileAsset(std::string_view id) const {
    for (const Language& l : languages)
        if (l.id == id) return &l.profile;
    return nullptr;
}

// The curve is read at 1 - v, so it describes attenuation: a curve result of 0 gives 0 dB and 1
// gives -80 dB. With a straight curve from 0 to 1, v = 0.75 gives -20 dB.
float SettingsManager::VolumeDecibels(float v) const { return volumeCurve.Evaluate(1 - v) * -80; }

// False means only that the value was refused. A null value, an unknown name or a target that
// doesn't exist at the moment returns true, so ApplyAll doesn't fall back to the default for them.
bool SettingsManager::ApplySetting(const std::string& name, const std::optional<std::string>& settingValue) {
    if (!settingValue) {
        engine::Log::Warning("Setting value is null!");
        return true;
    }
    const std::string& value = *settingValue;
    if (useLog)
        engine::Log::Info("[SettingsManager] Applying setting, name : " + name + ", value : " + value);
    if (name == "debug-showfps") {
        auto v = ParseSettingInt(value);
        if (!v) return Bad(name, value);
        if (auto* hub = UIInterfaceManager::Instance)
            if (engine::Object* fps = hub->fpsDisplay.get()) fps->SetActive(*v == 1);
    } else if (name == "graphics-fps") {
        auto v = ParseSettingInt(value);
        // The value is an index into `fpsList` and not a frame rate: "2" picks the third entry.
        // With an empty list every value is refused.
        if (!v || *v < 0 || *v >= static_cast<int>(fpsList.size())) return Bad(name, value);
        runtime().SetTargetFrameRate(fpsList[*v]);
    } else if (name == "audio-bgm" || name == "audio-sfx") {
        auto v = ParseSettingFloat(value);
        if (!v) return Bad(name, value);
        bool music = name == "audio-bgm";
        if (auto& mixer = music ? bgmMixer : sfxMixer)
            mixer->SetFloat(music ? "music_volume_2" : "sfx_volume", VolumeDecibels(*v));
    } else if (name == "graphics-aa") {
        auto v = ParseSettingInt(value);
        // The range is tested before the cast, so no number outside 0 to 4 reaches the enum.
        if (!v || *v < 0 || *v > 4) return Bad(name, value);
        if (auto* cameras = CameraManagements::CameraActivationManager::Instance)
            cameras->antialiasingMode = static_cast<CameraManagements::AntialiasingMode>(*v);
    } else if (name == "graphics-generalquality") {
        auto v = ParseSettingInt(value);
        // With no `qualityLevels` set up there is no upper limit, and any index from 0 goes to the
        // engine. The sky step below then skips itself, because no index is smaller than a size of
        // 0.
        if (!v || *v < 0 || (!qualityLevels.empty() && *v >= static_cast<int>(qualityLevels.size())))
            return Bad(name, value);
        if (setPlantsRenderingLevel) setPlantsRenderingLevel(value);
        engine::render::QualitySettings::qualityLevel = *v;
        engine::env::SkyTimeWeather* sky = skyTimeWeather ? skyTimeWeather() : nullptr;
        // The sky has its own list of presets, so the engine level is translated through
        // `environmentQuality` and not passed on directly.
        if (sky && *v < static_cast<int>(qualityLevels.size()))
            sky->SetQualityIndex(qualityLevels[*v].environmentQuality);
    } else if (name == "interface-language") {
        if (auto* l = Basic::Localization::LocalizationManager::instance) {
            // The language has to be set before the refresh. The id isn't checked against
            // `languages` here.
            l->currentLanguage = value;
            l->RefreshAllLocalizations();
        }
    } else if (name == "graphics-plantsrenderinglevel") {
        // Recognised; the vegetation level follows the quality level.
    } else if (name == "graphics-vsync") {
        auto v = ParseSettingInt(value);
        if (!v || *v < 0) return Bad(name, value);
        engine::render::QualitySettings::vSyncCount = *v;
    } else if (name == "control-person-view-sensitivity") {
        auto v = ParseSettingFloat(value);
        if (!v) return Bad(name, value);
        if (setPersonViewSensitivity) setPersonViewSensitivity(*v);
    } else if (name == "graphics-window") {
        auto v = ParseSettingInt(value);
        if (!v) return Bad(name, value);
        // 0 is the desktop's full screen, anything else the window; the
        // window applies it before its next frame.
        engine::render::QualitySettings::fullScreen = *v == 0;
    }
    // Names that match no branch end here as well and count as applied.
    return true;
}

// Walks the default profile, so its order is the order of application and a key found only in the
// stored profile is never applied. `beforeApply` runs first and gets the manager itself, so
// changes it makes to `profile` still take effect.
void SettingsManager::ApplyAll() {
    if (beforeApply) beforeApply(*this);
    for (const SettingsKeyPair& d : defaultProfile.settingValues) {
        auto value = profile.GetValue(d.keyName);
        if (!value) value = d.value;
        // If the stored "graphics-fps" is "9" and the list has four entries, it is refused and
        // logged, then the default is applied; `profile` keeps "9". When both texts are equal the
        // second try is skipped, as it would repeat the first.
        if (!ApplySetting(d.keyName, value) && *value != d.value) ApplySetting(d.keyName, d.value);
    }
}

void SettingsManager::LoadAndApply() {
    if (auto read = SettingsProfile::ReadProfile()) {
        profile = std::move(*read);
    } else {
        profile = defaultProfile.Copy();
        // Only a profile made fresh from the defaults is saved here. Keys added by the loop below
        // stay in memory until something else saves the profile.
        profile.SaveProfile();
    }
    // Fills in settings that an older stored profile doesn't have yet; values already there are
    // left alone.
    for (const SettingsKeyPair& d : defaultProfile.settingValues)
        if (!profile.Has(d.keyName)) profile.settingValues.push_back(d);
    ApplyAll();
}

void SettingsManager::Awake() {
    // The first manager wins. A later one removes its whole object and leaves `Instance` as it is.
    if (Instance && Instance != this) {
        runtime().Destroy(&object());
        return;
    }
    Instance = this;
    // Only an object without a parent is kept across scene loads by this call; one with a parent
    // is left to the lifetime of that parent.
    if (!object().parent()) runtime().DontDestroyOnLoad(&object());
}

void SettingsManager::Start() {
    // A duplicate refused by Awake must not load or subscribe, should its Start still run.
    if (Instance != this) return;
    LoadAndApply();
    sceneLoaded_ = runtime().sceneLoaded.Subscribe([this](engine::Scene* scene, engine::LoadSceneMode) {
        // Applies the profile in memory again and doesn't reread the stored one, so unsaved
        // changes survive the scene load and reach objects the new scene brought.
        if (scene && scene->name() == reapplyOnScene) ApplyAll();
    });
}

void SettingsManager::OnDestroy() {
    // The test matters for duplicates: when one is destroyed, it must not clear the pointer to the
    // manager still in use.
    if (Instance == this) Instance = nullptr;
}

}  // namespace Velmara3D::UI::Settings
