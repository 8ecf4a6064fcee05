// SPDX-License-Identifier: MIT
#pragma once
// The motors' sound: each fixed step the audio source's pitch and volume
// move a fraction `volumeFollowSpeed` of the way toward the two curves'
// values at the rotors' mean applied power. On another player's copy the
// applied power stays 0, so the sound there holds the curves' values at 0.
// Main thread only.

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

namespace Tolvik::VavodIdudazore {

class Rotor;

class RotorSound : public engine::Component {
  public:
    engine::Ref<engine::audio::AudioSource> motorAudio;  // found on this object at start
    engine::AnimationCurve motorVolumeCurve;
    engine::AnimationCurve motorPitchCurve;
    std::array<engine::Ref<Rotor>, 4> rotors;
    float volumeFollowSpeed = 0.3f;

    void Start() override;
    // One step (what FixedUpdate does).
    void Step();
    void FixedUpdate() override { Step(); }
};

}  // namespace Tolvik::VavodIdudazore
