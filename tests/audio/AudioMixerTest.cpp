// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Decibels.h"
#include "engine/core/Log.h"

namespace engine::audio {
namespace {

// Checks the conversion between decibels and linear gain, then the named parameters and groups of
// an AudioMixer, with no playback involved. A group can take its volume and filter cutoffs from
// exposed parameters, and reads them anew at each query, so SetFloat changes the group at once.
// Parameters and parent groups have to exist before a group that names them, which is the order
// SetUp follows. Refused calls return false and leave the stored state as it was.
TEST(DecibelsTest, ConvertsDecibelsToLinearGain) {
    struct Case {
        float db, gain;
    };
    // Gain is 10^(dB/20), so -20 gives 0.1 and -6.0206 gives one half. It is capped at 10, which
    // is why 40 dB does not give 100. From -80 downwards it is exactly 0, while -79.9 still gives
    // about 0.0001; NaN counts as silence.
    const Case cases[] = {{0, 1},   {-6.0206f, 0.5f}, {-20, 0.1f},
                          {20, 10}, {40, 10},         {-79.9f, 1.0116e-4f},
                          {-80, 0}, {-200, 0},        {std::nanf(""), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.db);
        // The tolerance is a thousandth of the expected gain; the tiny constant keeps it above
        // zero for the silent cases.
        EXPECT_NEAR(DecibelsToGain(c.db), c.gain, c.gain * 1e-3f + 1e-9f);
    }
    EXPECT_FLOAT_EQ(GainToDecibels(1), 0);
    EXPECT_FLOAT_EQ(GainToDecibels(0), kSilenceDecibels);
    EXPECT_NEAR(GainToDecibels(DecibelsToGain(-37.5f)), -37.5f, 1e-4f);
}

class AudioMixerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // ASSERT is used because a fatal failure in SetUp keeps the test body from running on a
        // half-built mixer.
        ASSERT_TRUE(mixer.ExposeParameter("music_volume", 0));
        ASSERT_TRUE(mixer.ExposeParameter("music_lowpass", 22000));
        ASSERT_TRUE(mixer.ExposeParameter("music_highpass", 10));
        ASSERT_TRUE(mixer.AddGroup({.name = "Master", .volumeDecibels = -6.0206f}));
        ASSERT_TRUE(mixer.AddGroup({.name = "Music",
                                    .parent = "Master",
                                    .volumeParameter = "music_volume",
                                    .lowpassParameter = "music_lowpass",
                                    .highpassParameter = "music_highpass"}));
    }
    AudioMixer mixer{"bgm"};
};

TEST_F(AudioMixerTest, SetsAndGetsExposedParametersByName) {
    float v = -1;
    EXPECT_TRUE(mixer.GetFloat("music_volume", v));
    EXPECT_FLOAT_EQ(v, 0);
    EXPECT_TRUE(mixer.SetFloat("music_volume", -12.5f));
    EXPECT_TRUE(mixer.GetFloat("music_volume", v));
    EXPECT_FLOAT_EQ(v, -12.5f);
}

TEST_F(AudioMixerTest, RefusesUnknownNamesAndNonFiniteValues) {
    // The value 42 is a marker: a failed GetFloat must leave the output variable untouched.
    float v = 42;
    EXPECT_FALSE(mixer.SetFloat("sfx_volume", -3));
    EXPECT_FALSE(mixer.GetFloat("sfx_volume", v));
    EXPECT_FALSE(mixer.GetFloat("Music_Volume", v));  // names are exact
    EXPECT_FLOAT_EQ(v, 42);
    EXPECT_FALSE(mixer.SetFloat("music_volume", std::nanf("")));
    EXPECT_FALSE(mixer.SetFloat("music_volume", INFINITY));
    // The refused NaN and infinity have not replaced the initial 0.
    EXPECT_TRUE(mixer.GetFloat("music_volume", v));
    EXPECT_FLOAT_EQ(v, 0);
    EXPECT_FALSE(mixer.ExposeParameter("music_volume", 3));  // taken: keeps its value
    EXPECT_FALSE(mixer.ExposeParameter("", 0));
    EXPECT_FALSE(mixer.ExposeParameter("x", std::nanf("")));
}

TEST_F(AudioMixerTest, GroupVolumeAndFiltersFollowTheirParameters) {
    const int music = mixer.FindGroup("Music");
    const int master = mixer.FindGroup("Master");
    // A negative index means the group was not found.
    ASSERT_GE(music, 0);
    // Gain 1 although the parent Master is at one half: GroupGain gives the group's own gain, not
    // the product along its parents.
    EXPECT_FLOAT_EQ(mixer.GroupGain(music), 1);
    EXPECT_NEAR(mixer.GroupGain(master), 0.5f, 1e-4f);  // fixed volume
    mixer.SetFloat("music_volume", -80);
    // Exactly 0, because -80 dB is the point where the conversion switches to silence.
    EXPECT_FLOAT_EQ(mixer.GroupGain(music), 0);
    mixer.SetFloat("music_volume", -20);
    EXPECT_NEAR(mixer.GroupGain(music), 0.1f, 1e-5f);
    mixer.SetFloat("music_lowpass", 800);
    mixer.SetFloat("music_highpass", 120);
    EXPECT_FLOAT_EQ(mixer.GroupLowpassHz(music), 800);
    EXPECT_FLOAT_EQ(mixer.GroupHighpassHz(music), 120);
    EXPECT_FLOAT_EQ(mixer.GroupLowpassHz(master), 0);  // no filter on Master
    EXPECT_NE(mixer.GroupId(music), mixer.GroupId(master));
    // The same index in a different mixer gives a different id, so ids from several mixers can be
    // kept together.
    EXPECT_NE(mixer.GroupId(music), AudioMixer("other").GroupId(music));
}

TEST_F(AudioMixerTest, RefusesBrokenGroups) {
    ScopedLogCapture log;
    // Each call breaks one rule: empty name, name already taken, unknown parent, unknown volume
    // parameter, unknown lowpass parameter. "Voice" can be tried repeatedly because a refused
    // group is not added, as the size of 2 confirms.
    EXPECT_FALSE(mixer.AddGroup({.name = ""}));
    EXPECT_FALSE(mixer.AddGroup({.name = "Music"}));
    EXPECT_FALSE(mixer.AddGroup({.name = "Voice", .parent = "Nowhere"}));
    EXPECT_FALSE(mixer.AddGroup({.name = "Voice", .volumeParameter = "voice_volume"}));
    EXPECT_FALSE(mixer.AddGroup({.name = "Voice", .lowpassParameter = "voice_lowpass"}));
    EXPECT_EQ(mixer.groups().size(), 2u);
    EXPECT_EQ(log.Count("refuses group"), 5);
    EXPECT_TRUE(log.Contains("unknown parameter \"voice_volume\""));
}

}  // namespace
}  // namespace engine::audio
