// SPDX-License-Identifier: MIT
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "engine/audio/Decibels.h"
#include "engine/audio/Playhead.h"

namespace engine::audio {
namespace {

// Turns a MixState into samples. Apply rebuilds the voice and bus lists from the state, carrying
// playback position, current gain and filter memory over by id, and forces indexes and gains into
// the ranges that the mixing code then relies on without checking again. Mix cuts the output into
// blocks; MixBlock adds voices into bus buffers or straight into output_, buses into their
// parents, and applies the master gain last. Advance moves the same playheads without making
// samples, and Report reads them back.
float CleanGain(float g, float max) { return std::isfinite(g) ? std::clamp(g, 0.0f, max) : 0.0f; }

// A pitch that is not finite becomes normal speed, where a gain that is not finite becomes
// silence.
float CleanPitch(float p) { return std::isfinite(p) ? std::clamp(p, kMinPitch, kMaxPitch) : 1.0f; }

// Which clip channel feeds output channel `c`; -1 averages all of them
// (several channels into a mono output), -2 leaves the output silent.
int SourceChannel(int c, int clipChannels, int outChannels) {
    // Tested first so that a mono clip feeds each output channel directly. A stereo clip on a
    // four-channel output fills channels 0 and 1 and leaves 2 and 3 silent.
    if (clipChannels == 1) return 0;
    if (outChannels == 1) return -1;
    return c < clipChannels ? c : -2;
}

}  // namespace

// The rate is used as a divisor and the channel count bounds the indexes into a bus's fixed filter
// arrays, so both are forced into range here.
VoiceMixer::VoiceMixer(int sampleRate, int channels)
    : sampleRate_(std::max(sampleRate, 1)), channels_(std::clamp(channels, 1, kMaxClipChannels)) {}

void VoiceMixer::Apply(const MixState& state) {
    std::unordered_map<uint64_t, size_t> oldVoices;
    for (size_t i = 0; i < voices_.size(); ++i) oldVoices.emplace(voices_[i].state.id, i);
    std::vector<Voice> voices;
    voices.reserve(state.voices.size());
    for (const VoiceState& vs : state.voices) {
        // MixVoice and Advance dereference the clip without a test, so a voice without one must
        // not get into the list.
        if (!vs.clip) continue;
        Voice v;
        auto old = oldVoices.find(vs.id);
        const bool known = old != oldVoices.end();
        // Copied, so the old entry stays intact: its seek generation is compared below, after
        // v.state has been overwritten.
        if (known) v = voices_[old->second];
        v.state = vs;
        v.state.gain = CleanGain(vs.gain, 1.0f);
        v.state.pitch = CleanPitch(vs.pitch);
        if (vs.bus < -1 || vs.bus >= static_cast<int>(state.buses.size())) v.state.bus = -1;
        // A new voice starts at its target gain at once; a known one keeps the gain it had reached
        // and ramps from there.
        if (!known) v.currentGain = v.state.gain;
        // Only a new id or a changed seek generation moves the playhead and judges `finished`
        // afresh. A voice that has ended therefore stays ended when the same seek generation is
        // sent again.
        if (!known || vs.seekGeneration != voices_[old->second].state.seekGeneration) {
            v.position = std::isfinite(vs.position) ? std::max(vs.position, 0.0) : 0.0;
            v.finished = AdvancePlayhead(v.position, 0.0, v.state.clip->frames(), v.state.loop);
        }
        voices.push_back(std::move(v));
    }
    voices_ = std::move(voices);

    std::unordered_map<uint64_t, size_t> oldBuses;
    for (size_t i = 0; i < buses_.size(); ++i) oldBuses.emplace(buses_[i].state.id, i);
    std::vector<Bus> buses;
    buses.reserve(state.buses.size());
    const float maxGain = DecibelsToGain(kMaxDecibels);
    for (size_t i = 0; i < state.buses.size(); ++i) {
        Bus b;
        auto old = oldBuses.find(state.buses[i].id);
        const bool known = old != oldBuses.end();
        // The filter memory must survive the change of state, or the filters would restart from
        // zero and jump.
        if (known) b = std::move(buses_[old->second]);
        b.state = state.buses[i];
        b.state.gain = CleanGain(b.state.gain, maxGain);
        // A parent must have a lower index than its child, which also rules out cycles. Bus 2 may
        // feed bus 0 or 1; with parent 2 or 3 it goes to the output instead.
        if (b.state.parent < -1 || b.state.parent >= static_cast<int>(i)) b.state.parent = -1;
        if (!known) b.currentGain = b.state.gain;
        buses.push_back(std::move(b));
    }
    buses_ = std::move(buses);
    masterGain_ = CleanGain(state.masterGain, maxGain);
}

// A request for 1200 frames is mixed as blocks of 512, 512 and 176. MixBlock divides by its frame
// count, and the loop condition keeps that above zero.
void VoiceMixer::Mix(float* out, size_t frames) {
    while (frames > 0) {
        const size_t n = std::min(frames, kMixBlockFrames);
        MixBlock(out, n);
        out += n * static_cast<size_t>(channels_);
        frames -= n;
    }
}

void VoiceMixer::MixBlock(float* out, size_t frames) {
    const size_t count = frames * static_cast<size_t>(channels_);
    output_.assign(count, 0.0f);
    for (Bus& b : buses_) b.buffer.assign(count, 0.0f);
    for (Voice& v : voices_) {
        // A paused voice also keeps its current gain, so a gain set during the pause ramps in once
        // it resumes.
        if (v.state.paused || v.finished) continue;
        float* target = v.state.bus >= 0 ? buses_[static_cast<size_t>(v.state.bus)].buffer.data()
                                         : output_.data();
        MixVoice(v, target, frames);
    }
    // Children come after their parents, so walking backwards finishes every
    // child before its parent is processed.
    for (size_t i = buses_.size(); i-- > 0;) {
        Bus& b = buses_[i];
        float* target = b.state.parent >= 0
                            ? buses_[static_cast<size_t>(b.state.parent)].buffer.data()
                            : output_.data();
        ProcessBus(b, target, frames);
    }
    // The ramp uses f + 1, so the last frame lands on the target. Going from 1 to 0.5 over 512
    // frames, the first frame gets about 0.999 and the last 0.5.
    const float g0 = currentMasterGain_, dg = (masterGain_ - g0) / static_cast<float>(frames);
    for (size_t f = 0; f < frames; ++f) {
        const float g = g0 + dg * static_cast<float>(f + 1);
        for (int c = 0; c < channels_; ++c) {
            const size_t i = f * static_cast<size_t>(channels_) + static_cast<size_t>(c);
            // Saturation happens only here: bus sums may exceed 1 on the way and still be brought
            // down by a later gain.
            out[i] = std::clamp(output_[i] * g, -1.0f, 1.0f);
        }
    }
    currentMasterGain_ = masterGain_;
}

void VoiceMixer::MixVoice(Voice& v, float* target, size_t frames) {
    const AudioClip& clip = *v.state.clip;
    const float* s = clip.samples().data();
    const size_t length = clip.frames();
    const int cc = clip.channels();
    // Clip frames to move per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz output steps
    // by 0.91875.
    const double step = static_cast<double>(v.state.pitch) * clip.sampleRate() / sampleRate_;
    const float g0 = v.currentGain, dg = (v.state.gain - g0) / static_cast<float>(frames);
    for (size_t f = 0; f < frames && !v.finished; ++f) {
        const size_t i0 = static_cast<size_t>(v.position);
        // The last frame blends into frame 0 when looping. Otherwise the neighbour index is
        // `length`, which `at` reads as silence.
        const size_t i1 = i0 + 1 < length ? i0 + 1 : (v.state.loop ? 0 : length);
        const float frac = static_cast<float>(v.position - static_cast<double>(i0));
        const float g = g0 + dg * static_cast<float>(f + 1);
        auto at = [&](size_t frame, int ch) { return frame < length ? s[frame * cc + ch] : 0.0f; };
        for (int c = 0; c < channels_; ++c) {
            const int src = SourceChannel(c, cc, channels_);
            float a = 0, b = 0;
            if (src >= 0) {
                a = at(i0, src);
                b = at(i1, src);
            } else if (src == -1) {
                for (int k = 0; k < cc; ++k) {
                    a += at(i0, k) / cc;
                    b += at(i1, k) / cc;
                }
            }
            // At position 10.25 with a = 0.2 and b = 0.6 the sample is 0.3 before gain. It is
            // added because other voices may share the target.
            target[f * channels_ + c] += g * (a + (b - a) * frac);
        }
        v.finished = AdvancePlayhead(v.position, step, length, v.state.loop);
    }
    v.currentGain = v.state.gain;
}

// One-pole smoothing factor of a low-pass: y += a * (x - y).
float VoiceMixer::LowpassCoefficient(float hertz) const {
    const float fc = std::clamp(hertz, 1.0f, 0.5f * static_cast<float>(sampleRate_));
    // At 48000 Hz, a cutoff of 1000 Hz gives about 0.123, so each sample closes some 12 percent of
    // the gap to the input.
    return 1.0f -
           std::exp(-2.0f * std::numbers::pi_v<float> * fc / static_cast<float>(sampleRate_));
}

// One-pole high-pass factor: y = a * (y' + x - x').
float VoiceMixer::HighpassCoefficient(float hertz) const {
    const float fc = std::clamp(hertz, 1.0f, 0.5f * static_cast<float>(sampleRate_));
    return 1.0f / (1.0f + 2.0f * std::numbers::pi_v<float> * fc / static_cast<float>(sampleRate_));
}

void VoiceMixer::ProcessBus(Bus& b, float* target, size_t frames) {
    // A cutoff at its open limit, or one that is not finite, bypasses that filter and leaves its
    // memory untouched.
    const bool high = std::isfinite(b.state.highpassHz) && b.state.highpassHz > kOpenHighpassHz;
    const bool low = std::isfinite(b.state.lowpassHz) && b.state.lowpassHz > 0 &&
                     b.state.lowpassHz < kOpenLowpassHz;
    const float ah = high ? HighpassCoefficient(b.state.highpassHz) : 0.0f;
    const float al = low ? LowpassCoefficient(b.state.lowpassHz) : 0.0f;
    const float g0 = b.currentGain, dg = (b.state.gain - g0) / static_cast<float>(frames);
    for (size_t f = 0; f < frames; ++f) {
        const float g = g0 + dg * static_cast<float>(f + 1);
        for (int c = 0; c < channels_; ++c) {
            const size_t i = f * static_cast<size_t>(channels_) + static_cast<size_t>(c);
            float x = b.buffer[i];
            if (high) {
                const float y = ah * (b.highpassOut[c] + x - b.highpassIn[c]);
                // The unfiltered input is stored, since the next sample needs the difference
                // between raw inputs.
                b.highpassIn[c] = x;
                b.highpassOut[c] = y;
                x = y;
            }
            if (low) {
                b.lowpass[c] += al * (x - b.lowpass[c]);
                x = b.lowpass[c];
            }
            target[i] += g * x;
        }
    }
    b.currentGain = b.state.gain;
}

void VoiceMixer::Advance(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0)) return;
    for (Voice& v : voices_) {
        if (v.state.paused || v.finished) continue;
        // Counted in clip frames, so the output rate plays no part: half a second of a 44100 Hz
        // clip at pitch 1 is 22050 frames.
        const double frames =
            seconds * v.state.clip->sampleRate() * static_cast<double>(v.state.pitch);
        v.finished = AdvancePlayhead(v.position, frames, v.state.clip->frames(), v.state.loop);
    }
}

// Paused and finished voices are listed too. The seek generation goes along so that a reader can
// tell which seek a position belongs to.
void VoiceMixer::Report(std::vector<VoiceReport>& out) const {
    out.clear();
    for (const Voice& v : voices_)
        out.push_back({v.state.id, v.state.seekGeneration, v.position, v.finished});
}

}  // namespace engine::audio
