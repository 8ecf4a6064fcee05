// SPDX-License-Identifier: MIT
#include "src/app/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Runtime.h"

namespace Velmara3D::Audio {
namespace {

// Steps a runtime by hand and watches the audio manager hand over from intro to loop and ease the
// music open through mixer parameters. Silent clips of known length on a null device make the
// hand-over depend on stepped time alone. SmoothingStep is tested by itself first and then used to
// work out the expected first frame.
std::shared_ptr<const engine::audio::AudioClip> Silence(const char* name, double seconds) {
    const int rate = 8000;
    return engine::audio::AudioClip::Create(name, rate, 1,
                                            std::vector<float>(static_cast<size_t>(rate * seconds)));
}

TEST(AudioManager, SmoothingStepOfASixtiethOfASecond) {
    // 1 - e^(-3/60) is about 0.0488, slightly less than the plain product 0.05.
    EXPECT_NEAR(AudioManager::SmoothingStep(1.0f / 60, 3), 0.0488f, 1e-4);
    EXPECT_EQ(AudioManager::SmoothingStep(0, 3), 0);
    EXPECT_EQ(AudioManager::SmoothingStep(100, 3), 1);
    EXPECT_EQ(AudioManager::SmoothingStep(1.0f / 60, -1e30f), 0) << "never beyond 0..1";
}

TEST(AudioManager, PlaysTheIntroOnceThenTheLoop) {
    engine::Runtime rt;
    rt.AddSystem(std::make_shared<engine::audio::AudioSystem>(
        std::make_unique<engine::audio::NullAudioDevice>()));
    engine::Object* o = engine::Object::Create("Music");
    auto* intro = o->AddComponent<engine::audio::AudioSource>();
    auto* loop = o->AddComponent<engine::audio::AudioSource>();
    intro->clip = Silence("intro", 0.2);
    intro->loop = true;  // the manager plays the intro once whatever the scene says
    loop->clip = Silence("loop", 0.1);
    loop->loop = true;
    auto* music = o->AddComponent<AudioManager>();
    music->introBgm = intro;
    music->mainLoopBgm = loop;

    rt.Step(1.0 / 60);
    EXPECT_TRUE(intro->isPlaying());
    EXPECT_FALSE(intro->loop);
    EXPECT_FALSE(loop->isPlaying());
    rt.StepSeconds(0.1);
    EXPECT_FALSE(loop->isPlaying()) << "the intro is still playing";
    // About 0.32 seconds have now been stepped, past the 0.2 of the intro; at the check before it
    // was about 0.12.
    rt.StepSeconds(0.2);
    EXPECT_FALSE(intro->isPlaying());
    EXPECT_TRUE(loop->isPlaying());
    // Half a second is five lengths of the 0.1 second loop, so a clip played once would have
    // stopped.
    rt.StepSeconds(0.5);
    EXPECT_TRUE(loop->isPlaying()) << "the loop goes on";
}

TEST(AudioManager, OpensTheMusicSmoothlyToEightTenths) {
    engine::Runtime rt;
    auto mixer = std::make_shared<engine::audio::AudioMixer>("Music");
    mixer->ExposeParameter("music_highpass", 0);
    mixer->ExposeParameter("music_lowpass", 0);
    mixer->ExposeParameter("music_volume", 0);
    auto* music = engine::Object::Create("Music")->AddComponent<AudioManager>();
    music->musicMixer = mixer;
    music->highCut = 1000;
    music->lowCut = 500;
    music->lowVolume = -30;

    rt.Step(1.0 / 60);
    const float k = AudioManager::SmoothingStep(1.0f / 60, 3);
    // The volume starts at 1 and moves towards 0.8 by the fraction k: 1 - 0.2 * 0.0488 is about
    // 0.990.
    const float m = 1 + (0.8f - 1) * k;
    EXPECT_NEAR(music->musicVolume, m, 1e-5);
    float value = 0;
    ASSERT_TRUE(mixer->GetFloat("music_lowpass", value));
    // The low-pass runs from lowCut at volume 0 to 22000 at volume 1, so the first frame gives
    // about 21790.
    EXPECT_NEAR(value, 500 + (22000 - 500) * m, 0.5);

    rt.StepSeconds(10);
    EXPECT_NEAR(music->musicVolume, 0.8f, 1e-4);
    mixer->GetFloat("music_highpass", value);
    // The high-pass runs the other way, from highCut down to 10: 1000 - 990 * 0.8 = 208.
    EXPECT_NEAR(value, 1000 + (10 - 1000) * 0.8f, 0.1);
    mixer->GetFloat("music_volume", value);
    // lowVolume is scaled by what is missing to full volume: -30 * (1 - 0.8) = -6.
    EXPECT_NEAR(value, -30 * 0.2f, 0.01);
}

}  // namespace
}  // namespace Velmara3D::Audio
