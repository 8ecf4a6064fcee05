// SPDX-License-Identifier: MIT
#include "scenes/Music.h"

#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/LoadAudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"

namespace Velmara3D::Scenes {
namespace {

// The mixer of the music, made once per runtime (the audio system keeps it).
std::shared_ptr<engine::audio::AudioMixer> MusicMixer(engine::Runtime& rt) {
    auto* audio = rt.GetSystem<engine::audio::AudioSystem>();
    // An existing mixer is returned as it stands, so its current parameter values, the user's
    // volume included, are not reset. Without an audio system each call makes a new mixer that
    // only its holder keeps alive.
    if (audio)
        if (auto existing = audio->FindMixer(kMusicMixer)) return existing;
    auto mixer = std::make_shared<engine::audio::AudioMixer>(kMusicMixer);
    // The high-pass at 400 and the low-pass at 800 leave only the band between them at the start.
    mixer->ExposeParameter("music_highpass", kMusicHighCutHz);
    mixer->ExposeParameter("music_lowpass", kMusicLowCutHz);
    mixer->ExposeParameter("music_volume", kMusicLowVolumeDb);
    // The user's music volume: a parent group over the music, so the setting
    // and the music's own fade each keep their parameter.
    mixer->ExposeParameter(kMusicSettingVolume, 0);
    engine::audio::AudioMixerGroup setting;
    setting.name = kMusicSettingGroup;
    setting.volumeParameter = kMusicSettingVolume;
    // The parent goes in before the group that names it. Levels add up along the chain: a setting
    // of -6 dB over the starting -20 dB gives -26 dB.
    mixer->AddGroup(setting);
    engine::audio::AudioMixerGroup group;
    group.name = kMusicGroup;
    group.parent = kMusicSettingGroup;
    group.volumeParameter = "music_volume";
    group.lowpassParameter = "music_lowpass";
    group.highpassParameter = "music_highpass";
    mixer->AddGroup(group);
    if (audio) audio->AddMixer(mixer);
    return mixer;
}

engine::audio::AudioSource* AddTrack(engine::Object& o, const char* file, bool loop) {
    auto* source = o.AddComponent<engine::audio::AudioSource>();
    source->clip = engine::audio::LoadAudioClip(engine::Application::AssetPath(file)).clip;
    source->loop = loop;
    // Both tracks go through the same group, so filters and fades carry over from the intro to the
    // loop.
    source->outputGroup = kMusicGroup;
    return source;
}

}  // namespace

Audio::AudioManager* BuildMusic(engine::Runtime& rt) {
    engine::Object* o = rt.CreateObject("AudioManager");
    // Kept inactive until the tracks, mixer and start values are set, so the manager does not
    // start with empty fields.
    o->SetActive(false);
    o->AddComponent<engine::audio::AudioListener>();
    auto* music = o->AddComponent<Audio::AudioManager>();
    music->introBgm = AddTrack(*o, "sounds/music_intro.wav", false);
    music->mainLoopBgm = AddTrack(*o, "sounds/music_loop.wav", true);
    music->musicMixer = MusicMixer(rt);
    // These must equal the values the mixer's parameters start with, or the easing would begin
    // with a jump.
    music->highCut = kMusicHighCutHz;
    music->lowCut = kMusicLowCutHz;
    music->lowVolume = kMusicLowVolumeDb;
    o->SetActive(true);
    return music;
}

}  // namespace Velmara3D::Scenes
