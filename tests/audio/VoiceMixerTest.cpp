// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/audio/VoiceMixer.h"

namespace engine::audio {
namespace {

// Drives a VoiceMixer by hand, with no audio device. A test fills a MixState, hands it over with
// Apply, pulls frames with Mix or skips time with Advance, and then reads each voice's position
// and finished flag through Report. The clips are chosen so that output can be worked out on
// paper: a constant clip shows the product of the gains, a ramp shows the position being read. The
// mixer keeps its own positions between Apply calls, so the order of Apply, Mix and Report matters
// in every test.
constexpr int kRate = 1000;  // small, so a clip of a few frames is easy to follow

// The frame count is per channel, so the clip holds frames * channels samples.
std::shared_ptr<const AudioClip> Constant(float value, size_t frames, int rate = kRate,
                                          int channels = 1) {
    return AudioClip::Create("constant", rate, channels,
                             std::vector<float>(frames * channels, value));
}

// Frame i holds i / 100, so a sample of 0.25 means position 25. Up to 100 frames the ramp stays
// below 1, where the mixer would saturate.
std::shared_ptr<const AudioClip> Ramp(size_t frames) {
    std::vector<float> s(frames);
    for (size_t i = 0; i < frames; ++i) s[i] = static_cast<float>(i) / 100.0f;
    return AudioClip::Create("ramp", kRate, 1, std::move(s));
}

// The bus is an index into MixState::buses, and the default of -1 sends the voice straight to the
// output. Fields not set here keep their defaults, and tests change them on the state before
// Apply.
VoiceState Voice(uint64_t id, std::shared_ptr<const AudioClip> clip, float gain = 1, int bus = -1) {
    VoiceState v;
    v.id = id;
    v.clip = std::move(clip);
    v.gain = gain;
    v.bus = bus;
    return v;
}

std::vector<float> MixFrames(VoiceMixer& m, size_t frames) {
    // The fill value lies outside the -1 to 1 range the mixer saturates to, so a sample that Mix
    // failed to write shows up in any comparison.
    std::vector<float> out(frames * static_cast<size_t>(m.channels()), -9.0f);
    m.Mix(out.data(), frames);
    return out;
}

// The expected value is a * gainA + b * gainB, held to -1 to 1. For example 0.8 * 0.5 + 0 * 1
// gives 0.4, while 0.8 + 0.7 gives 1.5 and comes out as 1.
struct SumCase {
    const char* name;
    float a, gainA, b, gainB;
    float expected;
};

TEST(VoiceMixerTest, SumsVoicesScaledByGainAndSaturates) {
    const SumCase cases[] = {
        {"two voices sum", 0.25f, 1, 0.5f, 1, 0.75f},
        {"volume scales", 0.8f, 0.5f, 0.0f, 1, 0.4f},
        {"silent voice adds nothing", 0.3f, 1, 0.9f, 0, 0.3f},
        {"sum above 1 saturates", 0.8f, 1, 0.7f, 1, 1.0f},
        {"sum below -1 saturates", -0.8f, 1, -0.7f, 1, -1.0f},
    };
    for (const SumCase& c : cases) {
        SCOPED_TRACE(c.name);
        VoiceMixer m(kRate, 2);
        MixState s;
        s.voices = {Voice(1, Constant(c.a, 100), c.gainA), Voice(2, Constant(c.b, 100), c.gainB)};
        m.Apply(s);
        // Ten stereo frames are 20 samples, so both channels are checked. Even the first frame
        // must be at full level: a new voice does not fade in.
        for (float x : MixFrames(m, 10)) EXPECT_FLOAT_EQ(x, c.expected);
    }
}

TEST(VoiceMixerTest, NonLoopingVoiceEndsWithSilenceAndReportsFinished) {
    VoiceMixer m(kRate, 1);
    MixState s;
    s.voices = {Voice(7, Constant(0.5f, 4))};
    m.Apply(s);
    const std::vector<float> out = MixFrames(m, 8);
    // The two loops cover frames 0 to 2 and 4 to 7; the clip's last frame, 3, is not checked.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(out[i], 0.5f) << i;
    for (int i = 4; i < 8; ++i) EXPECT_FLOAT_EQ(out[i], 0.0f) << i;
    std::vector<VoiceReport> r;
    m.Report(r);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].id, 7u);
    EXPECT_TRUE(r[0].finished);
    // The position stops at the clip's length of 4, although 8 frames were asked for.
    EXPECT_DOUBLE_EQ(r[0].position, 4.0);
}

TEST(VoiceMixerTest, PitchAndClipRateResampleAndLoopWraps) {
    struct Case {
        const char* name;
        int clipRate;
        float pitch;
        double expectedPosition;  // after 10 output frames of a 100-frame loop
    };
    // The expected position is 10 * pitch * clipRate / kRate. A 2000 Hz clip at pitch 1 moves 2
    // clip frames per output frame and so reaches 20.
    const Case cases[] = {
        {"pitch 1", kRate, 1, 10},
        {"pitch 2 doubles the speed", kRate, 2, 20},
        {"pitch 0.5", kRate, 0.5f, 5},
        {"clip at twice the output rate", 2 * kRate, 1, 20},
        {"pitch 3 wraps the loop", kRate, 3, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoiceMixer m(kRate, 1);
        std::vector<float> samples(100);
        // The same values as Ramp, written out because Ramp fixes the rate at kRate and the rate
        // varies here.
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i) / 100.0f;
        MixState s;
        s.voices = {Voice(1, AudioClip::Create("ramp", c.clipRate, 1, samples))};
        s.voices[0].pitch = c.pitch;
        s.voices[0].loop = true;
        m.Apply(s);
        std::vector<float> out = MixFrames(m, 10);
        // Linear interpolation of a ramp reads the position back.
        for (int i = 0; i < 10; ++i)
            EXPECT_NEAR(out[i], c.pitch * c.clipRate / kRate * i / 100.0, 1e-5) << i;
        std::vector<VoiceReport> r;
        m.Report(r);
        EXPECT_NEAR(r[0].position, c.expectedPosition, 1e-9);
        EXPECT_FALSE(r[0].finished);
    }
    // A short loop at a high speed wraps many times and never finishes.
    VoiceMixer m(kRate, 1);
    MixState s;
    s.voices = {Voice(1, Ramp(3))};
    s.voices[0].pitch = kMaxPitch;
    s.voices[0].loop = true;
    m.Apply(s);
    MixFrames(m, 1001);
    std::vector<VoiceReport> r;
    m.Report(r);
    EXPECT_FALSE(r[0].finished);
    // The expectation counts 3 clip frames per output frame: 1001 * 3 = 3003 is a whole number of
    // 3-frame loops, so the remainder is 0.
    EXPECT_NEAR(r[0].position, std::fmod(1001 * 3.0, 3.0), 1e-6);
}

TEST(VoiceMixerTest, KeepsPositionAcrossApplyUnlessSeekedOrNew) {
    VoiceMixer m(kRate, 1);
    MixState s;
    s.voices = {Voice(1, Ramp(100))};
    m.Apply(s);
    MixFrames(m, 10);
    std::vector<VoiceReport> r;

    s.voices[0].position = 50;  // same id and seek generation: the mixer's own position wins
    m.Apply(s);
    m.Report(r);
    EXPECT_DOUBLE_EQ(r[0].position, 10);

    // A changed generation is what makes Apply take the state's position, here the 50 that was
    // ignored before. The report carries the generation too, so a position from before a seek can
    // be told from one after it.
    s.voices[0].seekGeneration = 1;
    m.Apply(s);
    m.Report(r);
    EXPECT_DOUBLE_EQ(r[0].position, 50);
    EXPECT_EQ(r[0].seekGeneration, 1u);

    s.voices[0].paused = true;
    m.Apply(s);
    // At position 50 the ramp would read 0.5, so the zero comes from the pause. The position must
    // also stay at 50 after these five frames.
    EXPECT_FLOAT_EQ(MixFrames(m, 5)[0], 0.0f);
    m.Report(r);
    EXPECT_DOUBLE_EQ(r[0].position, 50);

    s.voices = {Voice(2, Ramp(100))};  // a new id starts at its own position; the old voice is gone
    s.voices[0].position = 3;
    m.Apply(s);
    m.Report(r);
    // The same vector has been through four Report calls, so a size of 1 also shows that Report
    // replaces the contents instead of appending.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].id, 2u);
    EXPECT_DOUBLE_EQ(r[0].position, 3);
}

TEST(VoiceMixerTest, BusesChainGainsAndMasterGain) {
    VoiceMixer m(kRate, 1);
    MixState s;
    // The parent is an index into this list, not an id: the bus with id 11 feeds index 0, which is
    // the bus with id 10. The voices below choose their bus by index in the same way.
    s.buses = {BusState{.id = 10, .parent = -1, .gain = 0.5f},
               BusState{.id = 11, .parent = 0, .gain = 0.5f}};
    s.voices = {
        Voice(1, Constant(0.8f, 100), 1, 1), Voice(2, Constant(0.2f, 100), 1, 0),
        Voice(3, Constant(0.1f, 100), 1, 5)};  // bus 5 does not exist: straight to the output
    s.masterGain = 0.5f;
    m.Apply(s);
    // ((0.8 * 0.5 + 0.2) * 0.5 + 0.1) * 0.5
    EXPECT_FLOAT_EQ(MixFrames(m, 4)[3], 0.2f);
}

TEST(VoiceMixerTest, GainChangeRampsOverOneBlock) {
    VoiceMixer m(kRate, 1);
    MixState s;
    // The clip has to outlast the 16 frames and the two blocks mixed below, or its end would cause
    // the silence instead of the gain.
    s.voices = {Voice(1, Constant(1.0f, 5000), 1)};
    m.Apply(s);
    // Some output at gain 1 gives the later change a level to ramp down from.
    MixFrames(m, 16);
    s.voices[0].gain = 0;
    m.Apply(s);
    const std::vector<float> out = MixFrames(m, kMixBlockFrames * 2);
    EXPECT_GT(out[0], 0.99f);
    // Half way through the block the gain has fallen by half. The ramp is counted from the start
    // of this Mix call, so the 16 frames mixed earlier do not shift it.
    EXPECT_NEAR(out[kMixBlockFrames / 2 - 1], 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(out[kMixBlockFrames - 1], 0.0f);
    EXPECT_FLOAT_EQ(out[kMixBlockFrames], 0.0f);
}

// Sends one second of a sine through a single filtered bus and returns output level over input
// level: 1 means untouched, near 0 means removed. The amplitude of 0.5 keeps the tone clear of
// saturation.
double ToneLevel(float hertz, float lowpassHz, float highpassHz) {
    constexpr int rate = 48000;
    std::vector<float> tone(rate);
    for (int i = 0; i < rate; ++i)
        tone[i] = 0.5f * std::sin(2 * std::numbers::pi * hertz * i / rate);
    VoiceMixer m(rate, 1);
    MixState s;
    s.buses = {BusState{.id = 1, .lowpassHz = lowpassHz, .highpassHz = highpassHz}};
    s.voices = {Voice(1, AudioClip::Create("tone", rate, 1, tone), 1, 0)};
    m.Apply(s);
    std::vector<float> out(rate);
    m.Mix(out.data(), out.size());
    // RMS over the second half (after the filters settled) against the input's.
    double sum = 0, sumIn = 0;
    // Both sums cover the same number of samples, so their ratio equals the ratio of the means and
    // no division by the count is needed.
    for (size_t i = rate / 2; i < out.size(); ++i) {
        sum += double{out[i]} * out[i];
        sumIn += double{tone[i]} * tone[i];
    }
    return std::sqrt(sum / sumIn);
}

TEST(VoiceMixerTest, FiltersCutAboveAndBelowTheirCutoff) {
    EXPECT_NEAR(ToneLevel(5000, 22000, 10), 1.0, 1e-3);  // fully open: untouched
    EXPECT_LT(ToneLevel(5000, 300, 10), 0.1);            // low-pass removes the high tone
    EXPECT_GT(ToneLevel(100, 300, 10), 0.9);             // ... and keeps the low one
    // An ideal one-pole high-pass at 2000 Hz lets through about 50 / 2000 = 0.025 of a 50 Hz tone,
    // and about 0.97 of one at 8000 Hz.
    EXPECT_LT(ToneLevel(50, 22000, 2000), 0.05);         // high-pass removes the low tone
    EXPECT_GT(ToneLevel(8000, 22000, 2000), 0.8);  // ... and keeps the high one (one pole: gentle)
}

TEST(VoiceMixerTest, MapsChannelsBetweenMonoAndStereo) {
    // Samples are interleaved, so this is two frames with 0.2 on the left and 0.6 on the right.
    auto stereo = AudioClip::Create("lr", kRate, 2, {0.2f, 0.6f, 0.2f, 0.6f});
    VoiceMixer toStereo(kRate, 2);
    MixState s;
    s.voices = {Voice(1, Constant(0.3f, 4))};
    toStereo.Apply(s);
    std::vector<float> out = MixFrames(toStereo, 1);
    EXPECT_FLOAT_EQ(out[0], 0.3f);
    // A mono clip goes to both channels at full level, not split between them.
    EXPECT_FLOAT_EQ(out[1], 0.3f);

    VoiceMixer toMono(kRate, 1);
    s.voices = {Voice(1, stereo)};
    toMono.Apply(s);
    // Mono output is the average of the channels, (0.2 + 0.6) / 2 = 0.4, not their sum of 0.8.
    EXPECT_FLOAT_EQ(MixFrames(toMono, 1)[0], 0.4f);
}

TEST(VoiceMixerTest, AdvanceMovesPlayingVoicesOnlyByTimePitchAndRate) {
    VoiceMixer m(48000, 2);
    MixState s;
    s.voices = {Voice(1, Constant(0.1f, 44100, 44100)), Voice(2, Constant(0.1f, 44100, 44100)),
                Voice(3, Constant(0.1f, 22050, 22050))};
    s.voices[1].pitch = 2;
    s.voices[2].paused = true;
    m.Apply(s);
    m.Advance(0.25);
    std::vector<VoiceReport> r;
    m.Report(r);
    // A quarter of a second of a 44100 Hz clip is 11025 frames, whatever the mixer's own rate of
    // 48000. Pitch 2 doubles that, and the paused voice stays at 0. Reports come in the order of
    // the voices in the state.
    EXPECT_DOUBLE_EQ(r[0].position, 11025);
    EXPECT_DOUBLE_EQ(r[1].position, 22050);
    EXPECT_DOUBLE_EQ(r[2].position, 0);
    m.Advance(0.25);
    m.Report(r);
    EXPECT_FALSE(r[0].finished);
    // The second voice reaches 2 * 22050 = 44100, exactly its length, and that already counts as
    // finished.
    EXPECT_TRUE(r[1].finished);
}

TEST(VoiceMixerTest, CleansOutOfRangeValues) {
    VoiceMixer m(kRate, 1);
    MixState s;
    // Without the clamp, gain 7 on a 0.5 clip would give 3.5 and saturate to 1, which the 0.5
    // expected below tells apart.
    s.voices = {Voice(1, Ramp(100), std::nanf("")), Voice(2, Constant(0.5f, 100), 7.0f)};
    s.voices[0].pitch = -1;
    s.voices[1].pitch = std::nanf("");
    s.voices[1].position = -20;
    s.masterGain = std::nanf("");
    m.Apply(s);
    EXPECT_FLOAT_EQ(MixFrames(m, 1)[0], 0.0f);  // NaN master gain: silence
    s.masterGain = 1;
    // The state still says position -20, but the id and seek generation are unchanged, so the
    // second voice carries on from where the mixer has it.
    m.Apply(s);
    EXPECT_FLOAT_EQ(MixFrames(m, 1)[0], 0.5f);  // NaN gain is silent, gain 7 is clamped to 1
    std::vector<VoiceReport> r;
    m.Report(r);
    // Two frames were mixed in all. The pitch of -1 was raised to kMinPitch, and voices move on
    // even while their gain or the master gain silences them.
    EXPECT_NEAR(r[0].position, 2 * kMinPitch, 1e-9);
    EXPECT_DOUBLE_EQ(r[1].position, 2);  // started at 0, pitch 1
}

}  // namespace
}  // namespace engine::audio
