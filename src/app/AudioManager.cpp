// SPDX-License-Identifier: MIT
#include "src/app/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"

namespace Velmara3D::Audio {

float AudioManager::SmoothingStep(float deltaSeconds, float smoothTime) {
    const float k = 1 - std::exp(-deltaSeconds * smoothTime);
    return std::isfinite(k) ? std::clamp(k, 0.0f, 1.0f) : 0.0f;
}

void AudioManager::Start() { StartRoutine(PlayIntroThenLoop()); }

engine::Routine AudioManager::PlayIntroThenLoop() {
    if (auto* intro = introBgm.get()) {
        intro->loop = false;
        intro->Play();
        // The routine ends with this component, so `this` outlives the condition. Capturing
        // only a pointer also keeps the awaited temporary trivially destructible.
        co_await engine::Until([this] { return !introBgm || !introBgm->isPlaying(); });
    }
    if (auto* loop = mainLoopBgm.get()) loop->Play();
}

void AudioManager::Update() {
    const float k = SmoothingStep(static_cast<float>(runtime().time().deltaTime), smoothTime);
    musicVolume += (kTargetOpenness - musicVolume) * k;
    if (!musicMixer) return;
    const float m = std::clamp(musicVolume, 0.0f, 1.0f);
    musicMixer->SetFloat("music_highpass", highCut + (kOpenHighpassHz - highCut) * m);
    musicMixer->SetFloat("music_lowpass", lowCut + (kOpenLowpassHz - lowCut) * m);
    musicMixer->SetFloat("music_volume", lowVolume + (kOpenVolumeDb - lowVolume) * m);
}

}  // namespace Velmara3D::Audio
