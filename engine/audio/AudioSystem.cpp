// SPDX-License-Identifier: MIT
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine::audio {

// Turns the registered sources and the mixers into a MixState for the device, and carries the
// device's reports back into the sources. Sync does the outgoing half: it prunes the list, starts
// sources whose play on enable is still pending, then submits what BuildState gathers.
// ApplyReports does the incoming half, matching reports to sources by voice id and seek
// generation. sources_ and sourceIds_ describe the same set and have to change together.
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
    if (!device_) device_ = std::make_unique<NullAudioDevice>();
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::OnStage(FrameStage stage, Runtime& runtime) {
    if (stage == FrameStage::Input) {
        // Submitting before Poll lets the device learn of new voices and seeks before it is asked
        // where they are.
        Sync(runtime);
        device_->Poll(runtime.time().unscaledDeltaTime, reports_);
        ApplyReports();
    } else if (stage == FrameStage::EndOfFrame) {
        Sync(runtime);
    }
}

void AudioSystem::AddMixer(std::shared_ptr<AudioMixer> mixer) {
    if (!mixer || std::find(mixers_.begin(), mixers_.end(), mixer) != mixers_.end()) return;
    // A clash only warns; the earlier mixer wins because BusOf takes the first matching name in
    // mixer order.
    for (const AudioMixerGroup& g : mixer->groups())
        for (const auto& other : mixers_)
            if (other->FindGroup(g.name) >= 0)
                Log::Warning("audio: mixer group \"" + g.name + "\" of \"" + mixer->name() +
                             "\" is hidden by the one of \"" + other->name() + "\"");
    mixers_.push_back(std::move(mixer));
}

std::shared_ptr<AudioMixer> AudioSystem::FindMixer(std::string_view name) const {
    for (const auto& m : mixers_)
        if (m->name() == name) return m;
    return nullptr;
}

void AudioSystem::Register(AudioSource* source) {
    // The id set turns a second registration into a no-op, so a source never yields two voices.
    if (!source || !sourceIds_.insert(source->GetInstanceID()).second) return;
    sources_.emplace_back(source);
}

void AudioSystem::Prune() {
    // Disabled sources are dropped here as well as destroyed ones; OnEnable registers them again.
    std::erase_if(sources_, [](const Ref<AudioSource>& ref) {
        AudioSource* s = ref.get();
        return !s || !s->isActiveAndEnabled();
    });
    // A dead Ref no longer tells its id, so the set is rebuilt.
    sourceIds_.clear();
    for (const auto& ref : sources_) sourceIds_.insert(ref->GetInstanceID());
}

void AudioSystem::Sync(Runtime& runtime) {
    // Sources enabled before this system existed had nothing to register with, so one sweep picks
    // them up; later ones register themselves.
    if (!sweptScene_) {
        sweptScene_ = true;
        for (AudioSource* s : runtime.FindObjectsOfType<AudioSource>()) Register(s);
    }
    // Has to come first: the loop below and BuildState dereference the refs without a null check.
    Prune();
    for (const auto& ref : sources_) {
        AudioSource* s = ref.get();
        if (!s->playOnEnablePending_) continue;
        if (s->playOnAwake && s->clip) {
            s->playOnEnablePending_ = false;
            s->Play();
        }
    }
    device_->Submit(BuildState(runtime));
}

int AudioSystem::BusOf(const AudioSource& source, const std::vector<std::string>& busNames) {
    if (source.outputGroup.empty()) return -1;
    auto it = std::find(busNames.begin(), busNames.end(), source.outputGroup);
    // busNames is filled in step with state.buses, so a position in one is an index into the
    // other.
    if (it != busNames.end()) return static_cast<int>(it - busNames.begin());
    if (unknownGroupsLogged_.insert(source.outputGroup).second)
        Log::Warning("audio: unknown mixer group \"" + source.outputGroup +
                     "\" (audio source on \"" + source.object().name() +
                     "\"); playing to the output");
    return -1;
}

MixState AudioSystem::BuildState(Runtime& runtime) {
    MixState state;
    std::vector<std::string> busNames;
    for (const auto& mixer : mixers_) {
        const int base = static_cast<int>(state.buses.size());
        for (int i = 0; i < static_cast<int>(mixer->groups().size()); ++i) {
            const AudioMixerGroup& g = mixer->groups()[static_cast<size_t>(i)];
            // FindGroup counts within its own mixer, so base shifts the result into the combined
            // list: after a mixer with 3 groups, parent 1 becomes bus 4.
            const int parent = g.parent.empty() ? -1 : base + mixer->FindGroup(g.parent);
            state.buses.push_back({mixer->GroupId(i), parent, mixer->GroupGain(i),
                                   mixer->GroupLowpassHz(i), mixer->GroupHighpassHz(i)});
            busNames.push_back(g.name);
        }
    }
    for (const auto& ref : sources_) {
        const AudioSource& s = *ref;
        // Stopped sources are left out altogether, while paused ones are still sent with their
        // flag set.
        if (!s.playing_ || !s.playingClip_) continue;
        VoiceState v;
        v.id = s.voiceId_;
        v.clip = s.playingClip_;
        v.position = s.position_;
        v.seekGeneration = s.seekGeneration_;
        // std::clamp does not remove NaN, so values that are not finite are replaced first: volume
        // falls to silence, pitch to normal speed.
        v.gain = std::isfinite(s.volume) ? std::clamp(s.volume, 0.0f, 1.0f) : 0.0f;
        v.pitch = std::isfinite(s.pitch) ? std::clamp(s.pitch, kMinPitch, kMaxPitch) : 1.0f;
        v.loop = s.loop;
        v.paused = s.paused_;
        v.bus = BusOf(s, busNames);
        state.voices.push_back(std::move(v));
    }
    const bool hearing = runtime.FindObjectOfType<AudioListener>() != nullptr;
    // Without a listener the voices are still submitted; only the master gain drops to 0.
    state.masterGain = hearing ? 1.0f : 0.0f;
    if (hearing) {
        // Rearms the warning, so losing the listener again later is logged once more.
        warnedNoListener_ = false;
    } else if (!state.voices.empty() && !warnedNoListener_) {
        warnedNoListener_ = true;
        Log::Warning("audio: no active AudioListener in the scenes; sound is silent");
    }
    return state;
}

void AudioSystem::ApplyReports() {
    std::unordered_map<uint64_t, const VoiceReport*> byId;
    // The map points into reports_, which must not change while the loop below runs.
    for (const VoiceReport& r : reports_) byId.emplace(r.id, &r);
    for (const auto& ref : sources_) {
        AudioSource* s = ref.get();
        if (!s || !s->playing_) continue;
        auto it = byId.find(s->voiceId_);
        // A seek made since the device last saw this voice wins over its report.
        if (it == byId.end() || it->second->seekGeneration != s->seekGeneration_) continue;
        s->position_ = it->second->position;
        // Stop rewinds the position just stored. A replay has a new voice id, so a late "finished"
        // for the old voice cannot end it.
        if (it->second->finished) s->Stop();
    }
}

}  // namespace engine::audio
