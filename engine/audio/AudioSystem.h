// SPDX-License-Identifier: MIT
#pragma once
// Runs sound for one runtime: keeps the enabled AudioSources, the mixers and
// the device, and once at the start of every frame (Input stage) hands the
// device the current voices and mixer groups, then reads back where each
// voice is (so isPlaying and time are fresh for the frame's Update); at the
// end of the frame (EndOfFrame stage) it hands the state over again so that
// a Play of this frame starts without waiting for the next one. Sound runs
// on the real clock: a time scale of 0 (a paused game) does not stop it.
//
// Add it once, before the scenes are built:
//   runtime.AddSystem(std::make_shared<AudioSystem>(CreateAudioDevice(DefaultAudioDeviceKind())));
// Main thread only; owns the device.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine::audio {

class AudioSource;
class AudioListener;

class AudioSystem : public RuntimeSystem {
  public:
    // `device` must not be null.
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;

    void OnStage(FrameStage stage, Runtime& runtime) override;

    AudioDevice& device() { return *device_; }

    // Makes the mixer's groups available to sources by group name. A group
    // name already used by an earlier mixer is logged; the earlier one wins.
    // Adding the same mixer twice does nothing.
    void AddMixer(std::shared_ptr<AudioMixer> mixer);
    // The mixer with this name, or null.
    std::shared_ptr<AudioMixer> FindMixer(std::string_view name) const;

    // Called by AudioSource when it is enabled; sources enabled before the
    // system was added are found at its first frame.
    void Register(AudioSource* source);

    // Builds the state the device gets now (tests of the hand-over).
    MixState BuildState(Runtime& runtime);

  private:
    void Sync(Runtime& runtime);
    void ApplyReports();
    void Prune();
    int BusOf(const AudioSource& source, const std::vector<std::string>& busNames);

    std::unique_ptr<AudioDevice> device_;
    std::vector<std::shared_ptr<AudioMixer>> mixers_;
    std::vector<Ref<AudioSource>> sources_;
    std::unordered_set<int64_t> sourceIds_;
    std::vector<VoiceReport> reports_;
    std::set<std::string, std::less<>> unknownGroupsLogged_;
    bool sweptScene_ = false;
    bool warnedNoListener_ = false;
};

}  // namespace engine::audio
