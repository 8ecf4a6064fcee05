// SPDX-License-Identifier: MIT
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/Decibels.h"
#include "engine/core/Log.h"

namespace engine::audio {
namespace {

// Keeps named float parameters and an ordered list of groups, and works out a group's gain and
// cutoffs at the moment they are asked for. Groups store parameter names, not values, so a
// SetFloat shows in the next GroupGain or cutoff call with nothing to refresh. AddGroup checks
// names against what the mixer already holds, so parameters and parent groups have to be added
// first.
std::atomic<uint64_t> nextMixerId{1};

}  // namespace

// GroupId builds on this number: mixer 1, group 2 gives (1 << 16) + 2 = 65538, so ids of different
// mixers stay apart below 65536 groups each.
AudioMixer::AudioMixer(std::string name) : name_(std::move(name)), id_(nextMixerId++) {}

bool AudioMixer::ExposeParameter(std::string name, float initialValue) {
    if (name.empty() || !std::isfinite(initialValue)) return false;
    // emplace leaves an existing entry untouched, so a taken name keeps its current value and
    // gives false.
    return parameters_.emplace(std::move(name), initialValue).second;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end() || !std::isfinite(value)) return false;
    it->second = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    value = it->second;
    return true;
}

bool AudioMixer::HasParameter(std::string_view name) const {
    return parameters_.find(name) != parameters_.end();
}

bool AudioMixer::AddGroup(AudioMixerGroup group) {
    auto refuse = [&](const std::string& why) {
        Log::Error("audio: mixer \"" + name_ + "\" refuses group \"" + group.name + "\": " + why);
        return false;
    };
    if (group.name.empty()) return refuse("no name");
    if (FindGroup(group.name) >= 0) return refuse("the name is taken");
    // Requiring the parent to be present already gives it a lower index than its child and rules
    // out cycles.
    if (!group.parent.empty() && FindGroup(group.parent) < 0)
        return refuse("unknown parent \"" + group.parent + "\"");
    for (const std::string* p :
         {&group.volumeParameter, &group.lowpassParameter, &group.highpassParameter})
        if (!p->empty() && !HasParameter(*p)) return refuse("unknown parameter \"" + *p + "\"");
    groups_.push_back(std::move(group));
    return true;
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    return -1;
}

float AudioMixer::ParameterOr(const std::string& name, float fallback) const {
    if (name.empty()) return fallback;
    auto it = parameters_.find(name);
    return it == parameters_.end() ? fallback : it->second;
}

float AudioMixer::GroupGain(int index) const {
    const AudioMixerGroup& g = groups_.at(static_cast<size_t>(index));
    return DecibelsToGain(ParameterOr(g.volumeParameter, g.volumeDecibels));
}

float AudioMixer::GroupLowpassHz(int index) const {
    const AudioMixerGroup& g = groups_.at(static_cast<size_t>(index));
    // The floor of 1 Hz keeps a parameter at 0 or below from reading as "no filter", which is what
    // 0 means to the caller.
    return g.lowpassParameter.empty() ? 0.0f
                                      : std::max(ParameterOr(g.lowpassParameter, 0.0f), 1.0f);
}

float AudioMixer::GroupHighpassHz(int index) const {
    const AudioMixerGroup& g = groups_.at(static_cast<size_t>(index));
    return g.highpassParameter.empty() ? 0.0f
                                       : std::max(ParameterOr(g.highpassParameter, 0.0f), 0.0f);
}

}  // namespace engine::audio
