// SPDX-License-Identifier: MIT
#pragma once
// Background music: an intro played once, then a loop, with the music mixer's filters eased
// open after start.

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Velmara3D::Audio {

// Scene component. At start it plays `introBgm` once and, when that has finished, starts
// `mainLoopBgm` (a looping source). Every frame `musicVolume` (the openness of the music, 0
// muffled .. 1 fully open) moves toward kTargetOpenness and the mixer's exposed parameters
// "music_highpass" (hertz), "music_lowpass" (hertz) and "music_volume" (decibels) are set from
// it. Sources and mixer are configuration; a missing one is skipped. Main thread only.
class AudioManager : public engine::Component {
public:
    // Where the openness settles: 0.8 of the way from the muffled settings to fully open.
    static constexpr float kTargetOpenness = 0.8f;
    // Fully open: high-pass 10 Hz, low-pass 22000 Hz, 0 dB.
    static constexpr float kOpenHighpassHz = 10;
    static constexpr float kOpenLowpassHz = 22000;
    static constexpr float kOpenVolumeDb = 0;

    engine::Ref<engine::audio::AudioSource> introBgm;
    engine::Ref<engine::audio::AudioSource> mainLoopBgm;
    std::shared_ptr<engine::audio::AudioMixer> musicMixer;
    float musicVolume = 1;
    // The muffled settings at openness 0 (configuration; the defaults muffle nothing).
    float highCut = kOpenHighpassHz;  // high-pass cutoff, hertz
    float lowCut = kOpenLowpassHz;    // low-pass cutoff, hertz
    float lowVolume = kOpenVolumeDb;  // decibels
    // Rate of the easing, per second: each frame closes 1 - exp(-deltaTime * smoothTime) of
    // the remaining distance (about 0.049 at 60 frames per second).
    float smoothTime = 3;

    void Start() override;
    void Update() override;

    // The fraction of the remaining distance one frame of `deltaSeconds` closes, in 0..1.
    static float SmoothingStep(float deltaSeconds, float smoothTime);

private:
    engine::Routine PlayIntroThenLoop();
};

}  // namespace Velmara3D::Audio
