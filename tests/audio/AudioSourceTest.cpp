// SPDX-License-Identifier: MIT
// Sources played through the audio system and the null device on a manual
// clock. Frames are 1/64 s and clips run at 1024 frames per second, so every
// position is exact in binary and "ends after n frames" is a sharp check.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine::audio {
namespace {

// Checks how an AudioSource starts, advances, pauses, seeks and ends, and what AudioSystem passes
// to its device. The system gathers playing sources, mixer groups and the listener into a MixState
// and submits it; the device answers through Poll with voice reports, which move a source's time
// and end its playback. Most tests run this loop with the null device. Others use a device with
// scripted reports, add the system late or leave it out, to show which part of a source's state
// depends on those reports.
constexpr double kFrame = 1.0 / 64;
// At pitch 1 one engine frame plays 1024 / 64 = 16 clip frames, so a one-second clip lasts 64
// engine frames.
constexpr int kClipRate = 1024;

// Only the length matters to these tests, so the samples are zeros: 0.25 seconds gives 256 mono
// samples, or 16 engine frames.
std::shared_ptr<const AudioClip> Silence(double seconds) {
    return AudioClip::Create("clip", kClipRate, 1,
                             std::vector<float>(static_cast<size_t>(seconds * kClipRate), 0));
}

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto system = std::make_shared<AudioSystem>(std::make_unique<NullAudioDevice>());
        // The raw pointer stays usable because the runtime is given the shared pointer on the next
        // line.
        audio = system.get();
        rt.AddSystem(system);
        // Without an active listener the master gain would be 0.
        rt.CreateObject("Listener")->AddComponent<AudioListener>();
        source = rt.CreateObject("Speaker")->AddComponent<AudioSource>();
        source->clip = Silence(1.0);
    }
    void Frames(int n) { rt.StepFrames(n, kFrame); }

    Runtime rt;
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthThenStopsAndRewinds) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0);
    // 63 frames play 1008 of the 1024 samples; the next frame reaches the end exactly.
    Frames(63);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 63 * kFrame);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, PitchChangesHowLongTheClipLasts) {
    struct Case {
        float pitch;
        int framesToEnd;
    };
    // Frames to the end are 64 divided by the pitch, rounded up. The last pitch is far over the
    // limit and is clamped; ending in frame 22 but not 21 puts the pitch in use between about 2.91
    // and 3.05.
    for (Case c : {Case{1, 64}, Case{2, 32}, Case{0.5f, 128}, Case{kMaxPitch * 10, 22}}) {
        SCOPED_TRACE(c.pitch);
        source->pitch = c.pitch;
        source->Play();
        Frames(c.framesToEnd - 1);
        EXPECT_TRUE(source->isPlaying());
        Frames(1);
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndKeepsPlaying) {
    source->loop = true;
    source->Play();
    // 80 frames play 1280 samples; less one clip length of 1024 that leaves 256, the position of
    // frame 16.
    Frames(64 + 16);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 16 * kFrame);
    source->loop = false;  // the loop ends at the clip's next end
    // The position is 16 frames into the clip, so 48 remain: still playing after 47, over after
    // one more.
    Frames(47);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndStopRewinds) {
    source->Play();
    Frames(10);
    source->Pause();
    // A paused source also answers false here, so code that waits for isPlaying to turn false goes
    // on during a pause; isPaused tells the two states apart.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // Longer than the 64-frame clip, so a source that secretly kept running would have ended.
    Frames(100);
    EXPECT_DOUBLE_EQ(source->time(), 10 * kFrame);
    source->UnPause();
    Frames(4);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 14 * kFrame);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0);
    // One more frame shows that nothing from the stopped voice brings the old time back.
    Frames(1);
    EXPECT_DOUBLE_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, RunsOnTheRealClockWhileTheGameIsPaused) {
    // A time scale of 0 halts game time, yet playback must still advance by the full length of
    // each step.
    rt.time().timeScale = 0;
    source->Play();
    Frames(10);
    EXPECT_DOUBLE_EQ(source->time(), 10 * kFrame);
}

TEST_F(AudioSourceTest, SetTimeSeeksAndPlayRestarts) {
    source->SetTime(0.5);  // stopped: ignored
    EXPECT_DOUBLE_EQ(source->time(), 0);
    source->Play();
    Frames(10);
    source->SetTime(0.5);
    EXPECT_DOUBLE_EQ(source->time(), 0.5);
    Frames(1);
    EXPECT_DOUBLE_EQ(source->time(), 0.5 + kFrame);
    // Play on a source that is already playing starts again from 0 instead of carrying on.
    source->Play();
    EXPECT_DOUBLE_EQ(source->time(), 0);
    Frames(2);
    EXPECT_DOUBLE_EQ(source->time(), 2 * kFrame);
    source->SetTime(5);  // past the end of a non-looping clip: finishes
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ClipChangeWaitsForTheNextPlay) {
    source->Play();
    Frames(8);
    source->clip = Silence(0.25);
    // 8 + 32 = 40 frames is well past the 16 frames of the new clip, so the playing voice must
    // still be using the old one.
    Frames(32);  // still the one-second clip
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 40 * kFrame);
    source->Play();
    // The new Play picks up the quarter-second clip, which ends after exactly 16 frames.
    Frames(16);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, RefusesToPlayWithoutClipOrWhenDisabled) {
    ScopedLogCapture log;
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("has no clip to play"));
    source->clip = Silence(1);
    // A clip is set again first, so the disabled component is the only remaining reason to refuse.
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("cannot play the disabled audio source on \"Speaker\""));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledEvenIfSetUpAfterAddComponent) {
    Object* late = rt.CreateObject("Late");
    auto* a = late->AddComponent<AudioSource>();
    a->clip = Silence(1);
    a->playOnAwake = true;  // OnEnable has already run: the system starts it
    Frames(1);
    EXPECT_TRUE(a->isPlaying());

    Object* hidden = rt.CreateObject("Hidden");
    // The object is inactive before the component is added, so enabling happens only at
    // SetActive(true). By then clip and playOnAwake are set and playback starts inside that call,
    // without a frame.
    hidden->SetActive(false);
    auto* b = hidden->AddComponent<AudioSource>();
    b->clip = Silence(1);
    b->playOnAwake = true;
    EXPECT_FALSE(b->isPlaying());
    hidden->SetActive(true);
    EXPECT_TRUE(b->isPlaying());
    hidden->SetActive(false);  // deactivating stops it
    EXPECT_FALSE(b->isPlaying());
    // The source still has playOnAwake set, so this frame shows that the system does not start a
    // source on an inactive object.
    Frames(1);
    EXPECT_FALSE(b->isPlaying());

    auto* quiet = rt.CreateObject("Quiet")->AddComponent<AudioSource>();
    quiet->clip = Silence(1);
    Frames(1);
    EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheMix) {
    // Looping keeps the voice from ending by itself, so only the destruction can remove it from
    // the mix.
    source->loop = true;
    source->Play();
    Frames(1);
    EXPECT_EQ(audio->BuildState(rt).voices.size(), 1u);
    rt.Destroy(&source->object());
    Frames(2);
    EXPECT_TRUE(audio->BuildState(rt).voices.empty());
}

// An intro that plays once and hands over to a loop, waiting on isPlaying in
// a step routine, as the background music does.
class IntroThenLoop : public Component {
  public:
    // Both sources have to be set after AddComponent and before the next frame, because Start runs
    // the routine that uses them.
    AudioSource* intro = nullptr;
    AudioSource* mainLoop = nullptr;
    uint64_t loopStartedFrame = 0;
    void Start() override { StartRoutine(Run()); }
    Routine Run() {
        intro->loop = false;
        intro->Play();
        // The routine is suspended here while frames go by and continues once the intro has
        // stopped. The condition reads the member through this, so the component has to stay alive
        // while the routine waits.
        co_await Until([this] { return !intro->isPlaying(); });
        mainLoop->Play();
        loopStartedFrame = runtime().frameCount();
    }
};

TEST_F(AudioSourceTest, IntroHandsOverToTheLoopWhenItEnds) {
    auto* loop = rt.CreateObject("Loop")->AddComponent<AudioSource>();
    loop->clip = Silence(2);
    loop->loop = true;
    auto* music = rt.CreateObject("Music")->AddComponent<IntroThenLoop>();
    music->intro = source;
    music->mainLoop = loop;
    Frames(1);  // Start plays the intro
    ASSERT_TRUE(source->isPlaying());
    Frames(64);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(loop->isPlaying());
    // One frame for Start plus the 64 frames of the one-second intro: the loop takes over in frame
    // 65 with no extra frame of silence.
    EXPECT_EQ(music->loopStartedFrame, 65u);
    // 200 frames exceed the 128 of the two-second clip, so the source must have wrapped around.
    Frames(200);
    EXPECT_TRUE(loop->isPlaying());
}

TEST_F(AudioSourceTest, HandsGroupsMixerValuesAndTheListenerToTheDevice) {
    auto mixer = std::make_shared<AudioMixer>("sfx");
    mixer->ExposeParameter("sfx_volume", 0);
    mixer->AddGroup({.name = "Sfx", .volumeParameter = "sfx_volume"});
    audio->AddMixer(mixer);
    EXPECT_EQ(audio->FindMixer("sfx"), mixer);
    source->outputGroup = "Sfx";
    source->volume = 3;  // clamped
    source->pitch = -1;  // clamped
    source->Play();
    // Set after Play on purpose: BuildState reads the mixer's current value, and -20 dB becomes a
    // bus gain of 0.1.
    mixer->SetFloat("sfx_volume", -20);

    MixState s = audio->BuildState(rt);
    ASSERT_EQ(s.buses.size(), 1u);
    EXPECT_NEAR(s.buses[0].gain, 0.1f, 1e-5f);
    ASSERT_EQ(s.voices.size(), 1u);
    // The voice refers to its group by position in the buses list; -1, as checked further down,
    // means no bus.
    EXPECT_EQ(s.voices[0].bus, 0);
    EXPECT_FLOAT_EQ(s.voices[0].gain, 1);
    EXPECT_FLOAT_EQ(s.voices[0].pitch, kMinPitch);
    EXPECT_FLOAT_EQ(s.masterGain, 1);

    ScopedLogCapture log;
    source->outputGroup = "Nowhere";
    // An unknown group does not silence the voice, which stays in the mix without a bus. The state
    // is built twice to show that the error is logged once and not on each build.
    EXPECT_EQ(audio->BuildState(rt).voices[0].bus, -1);
    EXPECT_EQ(audio->BuildState(rt).voices[0].bus, -1);
    EXPECT_EQ(log.Count("unknown mixer group \"Nowhere\""), 1);

    // Destroyed at once because no frame is stepped before the next BuildState. Without a listener
    // the whole mix goes to gain 0, again with a single log entry.
    rt.DestroyImmediate(rt.FindObject("Listener"));
    EXPECT_FLOAT_EQ(audio->BuildState(rt).masterGain, 0);
    EXPECT_FLOAT_EQ(audio->BuildState(rt).masterGain, 0);
    EXPECT_EQ(log.Count("no active AudioListener"), 1);
}

// A device that mixes on its own thread answers with where it was at its last
// buffer; such a late report must not undo a newer seek or Play.
class LateDevice : public AudioDevice {
  public:
    const char* name() const override { return "late"; }
    int sampleRate() const override { return 48000; }
    int channels() const override { return 2; }
    void Submit(const MixState& state) override { submitted = state; }
    // The same reports are returned on every poll until the test replaces them, which is how a
    // report becomes outdated.
    void Poll(double, std::vector<VoiceReport>& out) override { out = reports; }
    MixState submitted;
    std::vector<VoiceReport> reports;
};

TEST(AudioSystemTest, LateReportsDoNotUndoANewerSeekOrPlay) {
    Runtime rt;
    auto device = std::make_unique<LateDevice>();
    // The pointer is taken before the device is moved into the system, which owns it from then on.
    LateDevice* late = device.get();
    rt.AddSystem(std::make_shared<AudioSystem>(std::move(device)));
    auto* s = rt.CreateObject("Speaker")->AddComponent<AudioSource>();
    s->clip = Silence(1);
    s->Play();
    rt.Step(kFrame);
    ASSERT_EQ(late->submitted.voices.size(), 1u);
    // Copied, because each Submit overwrites the stored state.
    const VoiceState first = late->submitted.voices[0];

    // Position 256 at 1024 frames per second is 0.25 seconds. The report counts because its voice
    // id and seek generation match the current ones.
    late->reports = {{first.id, first.seekGeneration, 256, false}};
    rt.Step(kFrame);
    EXPECT_DOUBLE_EQ(s->time(), 0.25);  // an up-to-date report is taken

    // The seek makes the generation in the unchanged report outdated; accepting it would set the
    // time back to 0.25.
    s->SetTime(0.75);
    rt.Step(kFrame);  // the device still reports from before the seek
    EXPECT_DOUBLE_EQ(s->time(), 0.75);

    s->Play();
    // Says that the first voice reached its end. Play has started a voice with a new id, so the
    // report no longer applies to this source.
    late->reports = {{first.id, first.seekGeneration, 1024, true}};
    rt.Step(kFrame);  // the old voice finished, not the new one
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NE(late->submitted.voices[0].id, first.id);
}

TEST(AudioSourceWithoutSystemTest, AnswersButTimeStands) {
    Runtime rt;
    auto* s = rt.CreateObject("Lonely")->AddComponent<AudioSource>();
    s->clip = Silence(1);
    s->Play();
    rt.StepFrames(100, kFrame);
    // 100 frames exceed the clip's 64, yet the source still counts as playing: with no system
    // there are no reports to move or end it, so waiting for it to finish would not return.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_DOUBLE_EQ(s->time(), 0);
}

TEST(AudioSystemTest, FindsSourcesEnabledBeforeItWasAdded) {
    Runtime rt;
    auto* s = rt.CreateObject("Early")->AddComponent<AudioSource>();
    s->clip = Silence(1);
    s->Play();
    rt.AddSystem(std::make_shared<AudioSystem>(std::make_unique<NullAudioDevice>()));
    rt.StepFrames(4, kFrame);
    // Time counts from when the system was added: it finds the source already playing and advances
    // it over these four frames.
    EXPECT_DOUBLE_EQ(s->time(), 4 * kFrame);
}

}  // namespace
}  // namespace engine::audio
