// SPDX-License-Identifier: MIT
#pragma once
// The main scene's background music: the "AudioManager" object with the
// intro and the loop (assets/sounds/music_intro.wav, music_loop.wav) on the
// "Music" group of the "Music" mixer, whose filters and volume the audio
// manager eases open after the start, and the scene's audio listener (sound
// is not positional, so the ears stay here whichever camera is current).
// Client roles only.

#include "engine/core/Runtime.h"
#include "src/app/AudioManager.h"

namespace Velmara3D::Scenes {

inline constexpr const char* kMusicMixer = "Music";
inline constexpr const char* kMusicGroup = "Music";
// The music volume setting's parameter (decibels) and the group it drives,
// the parent of kMusicGroup.
inline constexpr const char* kMusicSettingVolume = "music_volume_2";
inline constexpr const char* kMusicSettingGroup = "Music setting";
// Where the music starts, muffled: a high-pass at 400 Hz, a low-pass at
// 800 Hz, 20 dB down. It opens to 0.8 of the way to fully open (88 Hz,
// 17760 Hz, -4 dB) within a few seconds.
inline constexpr float kMusicHighCutHz = 400;
inline constexpr float kMusicLowCutHz = 800;
inline constexpr float kMusicLowVolumeDb = -20;

// Builds the object as a root of the active scene. A sound file that cannot
// be read is logged by the loader and leaves its source silent.
Audio::AudioManager* BuildMusic(engine::Runtime& rt);

}  // namespace Velmara3D::Scenes
