// SPDX-License-Identifier: MIT
#pragma once
// Reads the user's settings at start, fills in the keys the file lacks from
// `defaultProfile` and applies every setting to the program (frame rate, vsync,
// anti-aliasing, quality level, language, frame-rate display, music and
// effects volume, person-view sensitivity). One survives scene loads; a second
// copy destroys itself. The settings are applied again whenever the main scene
// loads, so the objects it brings (cameras, the hub's readout) get them.
//
// A value that does not parse as its key's form (or an index outside its
// list) is logged and that key falls back to its default; the keys after it
// are still applied. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/env/SkyTimeWeather.h"
#include "engine/math/AnimationCurve.h"
#include "src/settings/QualityLevel.h"
#include "src/settings/SettingsProfile.h"

namespace Velmara3D::UI::Settings {

struct Language {
    std::string id;
    std::string name;
    std::string profile;  // the language's text asset
};

class SettingsManager : public engine::Component {
public:
    static inline SettingsManager* Instance = nullptr;

    std::vector<Language> languages;
    std::shared_ptr<engine::audio::AudioMixer> bgmMixer;
    std::shared_ptr<engine::audio::AudioMixer> sfxMixer;
    // Shapes the volume over 0..1 (1 - the slider's value in, 0..1 out).
    engine::AnimationCurve volumeCurve{{0, 0, 1, 1}, {1, 1, 1, 1}};
    std::vector<int> fpsList{30, 50, 60, 90, 120, -1};
    std::vector<QualityLevel> qualityLevels;
    SettingsProfile profile;
    SettingsProfile defaultProfile;
    bool useLog = false;
    // The scene's sky, time and weather system, when it has one.
    std::function<engine::env::SkyTimeWeather*()> skyTimeWeather;
    // Sets the vegetation level from the quality text, when a renderer of plants exists.
    std::function<void(const std::string&)> setPlantsRenderingLevel;
    // Sets the person view's look sensitivity multiplier, when a person view exists.
    std::function<void(float)> setPersonViewSensitivity;
    // Called before each full pass, so the scene can hand over mixers and
    // targets that a newly loaded scene brought.
    std::function<void(SettingsManager&)> beforeApply;
    // Name of the scene whose load applies the settings again.
    std::string reapplyOnScene = "Main";

    // The profile of the first language with `id`, or null.
    const std::string* GetLanguageProfileAsset(std::string_view id) const;

    // Applies one setting. False (logged) when the value does not parse as the
    // key's form or is out of its list; unknown keys do nothing and give true.
    bool ApplySetting(const std::string& settingName, const std::optional<std::string>& settingValue);
    // Reads the file (or copies and saves the defaults), fills in missing keys
    // and applies every key of the default profile in its order.
    void LoadAndApply();
    // Applies every key of the default profile from the live profile, in order.
    void ApplyAll();

    // The mixer value for a volume setting: volumeCurve(1 - v) * -80 decibels.
    float VolumeDecibels(float v) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription sceneLoaded_;
};

}  // namespace Velmara3D::UI::Settings
