// SPDX-License-Identifier: MIT
#pragma once
// A component that plays one clip. The fields are read when the audio system
// hands the frame's state to the device (at the start and at the end of
// every frame), so they may be changed at any time: volume is used clamped
// to 0..1 and pitch (playback speed; 2 plays an octave higher in half the
// time) to [kMinPitch, kMaxPitch]. A change of `clip` takes effect at the
// next Play. `outputGroup` names a group of a mixer added to the
// AudioSystem; empty or unknown (logged once) plays straight to the output.
//
// Without an AudioSystem in the runtime a source still answers Play, Stop,
// Pause and isPlaying, but its time does not move. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine::audio {

class AudioSystem;

class AudioSource : public Component {
  public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    // Play when the component is enabled (its object becomes active). A
    // source set up right after AddComponent (clip and playOnAwake given
    // after OnEnable ran) starts when the audio system next syncs, within
    // the same frame. Off by default: a scene turns it on where it wants it.
    bool playOnAwake = false;
    std::string outputGroup;

    // Plays `clip` from the start (restarting it if it plays or is paused).
    // Without a clip, or on a source that is not active and enabled, it logs
    // a warning and nothing plays.
    void Play();
    // Stops and rewinds to 0.
    void Stop();
    // Holds the position; isPlaying() is false until UnPause or Play.
    void Pause();
    void UnPause();

    // True from Play until Stop, Pause, or the end of a non-looping clip
    // (seen at the start of the frame after the device reached it).
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Seconds into the clip that is playing (0 when stopped).
    double time() const;
    // Moves a playing or paused source to `seconds`, clamped to the clip's
    // length (the end of a non-looping clip finishes it). Ignored when
    // stopped.
    void SetTime(double seconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioSystem;

    std::shared_ptr<const AudioClip> playingClip_;
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;  // frames of playingClip_
    uint64_t voiceId_ = 0;
    uint32_t seekGeneration_ = 0;
    bool playOnEnablePending_ = false;  // enabled without a clip; the system retries Play
};

}  // namespace engine::audio
