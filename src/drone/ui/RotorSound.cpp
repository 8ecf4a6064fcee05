// SPDX-License-Identifier: MIT
#include "src/drone/ui/RotorSound.h"

#include <algorithm>

#include "src/drone/Rotor.h"

namespace Tolvik::VavodIdudazore {

// Start fetches the audio source that Step then adjusts; without one, Step does nothing.
void RotorSound::Start() { motorAudio = GetComponent<engine::audio::AudioSource>(); }

void RotorSound::Step() {
    engine::audio::AudioSource* audio = motorAudio.get();
    if (!audio) return;
    float sum = 0;
    for (auto& rotor : rotors)
        if (Rotor* r = rotor.get()) sum += r->applyPower;
    // An empty slot still counts as 0: two rotors at 0.8 give a mean of 0.4.
    const float mean = sum / static_cast<float>(rotors.size());
    // Above 1 the sound would overshoot its target.
    const float follow = std::clamp(volumeFollowSpeed, 0.0f, 1.0f);
    audio->pitch += (motorPitchCurve.Evaluate(mean) - audio->pitch) * follow;
    audio->volume += (motorVolumeCurve.Evaluate(mean) - audio->volume) * follow;
}

}  // namespace Tolvik::VavodIdudazore
