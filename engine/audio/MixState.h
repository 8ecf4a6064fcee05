// SPDX-License-Identifier: MIT
#pragma once
// What the main thread hands to an audio device once per frame (MixState) and
// what the device hands back (VoiceReport). Plain values: a device copies a
// MixState under its lock and never touches engine objects.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::audio {

class AudioClip;

// The playback speeds a voice accepts; others are clamped to this range.
inline constexpr float kMinPitch = 0.01f;
inline constexpr float kMaxPitch = 3.0f;
// A low-pass at or above this cutoff, or a high-pass at or below the other,
// is left out: the filters are fully open there.
inline constexpr float kOpenLowpassHz = 20000.0f;
inline constexpr float kOpenHighpassHz = 10.0f;

// One playing or paused source.
struct VoiceState {
    uint64_t id = 0;                        // new for every Play; the device restarts on a new id
    std::shared_ptr<const AudioClip> clip;  // never null
    double position = 0;          // clip frames; adopted on a new id or a new seek generation
    uint32_t seekGeneration = 0;  // raised by every seek of the source
    float gain = 1;               // linear, 0..1
    float pitch = 1;              // playback speed, > 0 (resampled)
    bool loop = false;
    bool paused = false;
    int bus = -1;  // index into MixState::buses, -1: straight to the output
};

// One mixer group: sums its voices and child buses, filters, scales.
struct BusState {
    uint64_t id = 0;       // stable for the life of the group (keeps filter state across frames)
    int parent = -1;       // index of a bus before this one, -1: the output
    float gain = 1;        // linear
    float lowpassHz = 0;   // <= 0 or >= kOpenLowpassHz: no low-pass
    float highpassHz = 0;  // <= kOpenHighpassHz: no high-pass
};

struct MixState {
    std::vector<VoiceState> voices;
    std::vector<BusState> buses;  // parents come before their children
    float masterGain = 1;         // linear, applied to the whole output
};

// Where a voice is, in the device's view.
struct VoiceReport {
    uint64_t id = 0;
    uint32_t seekGeneration = 0;  // the seek the position is counted from
    double position = 0;          // clip frames
    bool finished = false;        // a non-looping voice reached its end
};

}  // namespace engine::audio
