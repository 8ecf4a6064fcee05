// SPDX-License-Identifier: MIT
#pragma once
// A mixer asset: named exposed parameters (floats: decibels for volumes,
// hertz for filter cutoffs) and groups whose volume and filters follow them.
// Settings and the music controller change the parameters by name with
// SetFloat; the audio system reads the groups every frame and hands them to
// the device. Held by std::shared_ptr by the scene's configuration and by
// the AudioSystem it is added to. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine::audio {

class AudioMixer {
  public:
    explicit AudioMixer(std::string name);

    const std::string& name() const { return name_; }

    // Adds a parameter with its starting value. False (nothing changes) when
    // the name is empty or taken, or the value is not finite.
    bool ExposeParameter(std::string name, float initialValue);
    // False for an unknown name or a value that is not finite; the parameter
    // then keeps its value. Volumes are used clamped to [kSilenceDecibels,
    // kMaxDecibels]; cutoffs to [1 Hz, half the output rate].
    bool SetFloat(std::string_view name, float value);
    // False for an unknown name (`value` is left alone).
    bool GetFloat(std::string_view name, float& value) const;
    bool HasParameter(std::string_view name) const;

    // False (and logs why) when the name is empty or already in this mixer,
    // the parent is not an earlier group of this mixer, or a named parameter
    // is not exposed.
    bool AddGroup(AudioMixerGroup group);
    const std::vector<AudioMixerGroup>& groups() const { return groups_; }
    // Index in groups(), or -1.
    int FindGroup(std::string_view name) const;

    // What a group does now. Gain is linear (DecibelsToGain of its volume);
    // a cutoff of 0 means that filter is not there.
    float GroupGain(int index) const;
    float GroupLowpassHz(int index) const;
    float GroupHighpassHz(int index) const;
    // Stable id of a group for the device (unique in the process).
    uint64_t GroupId(int index) const { return (id_ << 16) + static_cast<uint64_t>(index); }

  private:
    float ParameterOr(const std::string& name, float fallback) const;

    std::string name_;
    uint64_t id_;
    std::map<std::string, float, std::less<>> parameters_;
    std::vector<AudioMixerGroup> groups_;
};

}  // namespace engine::audio
