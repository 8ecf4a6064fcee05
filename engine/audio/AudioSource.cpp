// SPDX-License-Identifier: MIT
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine::audio {
namespace {

// Holds the play state of one source in plain fields, which the audio system copies to the device
// and updates from its reports. Each Play takes a new voice id, and both Play and SetTime raise
// the seek generation, so a report about an earlier position can be told apart.
std::atomic<uint64_t> nextVoiceId{1};

}  // namespace

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("audio: cannot play the disabled audio source on \"" + object().name() + "\"");
        return;
    }
    if (!clip) {
        Log::Warning("audio: the audio source on \"" + object().name() + "\" has no clip to play");
        return;
    }
    // A separate reference keeps the playing clip alive and unchanged when `clip` is reassigned.
    playingClip_ = clip;
    playing_ = true;
    paused_ = false;
    position_ = 0;
    voiceId_ = nextVoiceId++;
    ++seekGeneration_;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    playingClip_.reset();
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

double AudioSource::time() const {
    if (!playing_ || !playingClip_) return 0;
    return position_ / playingClip_->sampleRate();
}

void AudioSource::SetTime(double seconds) {
    if (!playing_ || !playingClip_ || std::isnan(seconds)) return;
    const double frames = static_cast<double>(playingClip_->frames());
    // At 44100 Hz, 2 seconds becomes frame 88200; negative times land on 0 and late ones on the
    // clip's end.
    position_ = std::clamp(seconds * playingClip_->sampleRate(), 0.0, frames);
    ++seekGeneration_;
}

void AudioSource::OnEnable() {
    if (auto* system = runtime().GetSystem<AudioSystem>()) system->Register(this);
    playOnEnablePending_ = false;
    if (playOnAwake && clip)
        Play();
    else
        playOnEnablePending_ = true;
}

void AudioSource::OnDisable() {
    playOnEnablePending_ = false;
    Stop();
}

}  // namespace engine::audio
