// SPDX-License-Identifier: MIT
#pragma once
// The orienteering mode ("orienteering-mode"): the walking person checks in
// at the site's checkpoints with the interaction probe; the mode records the
// checkpoint numbers in check-in order and plays a sound for each. The
// record lives as long as the mode object; nothing of it goes into the
// player state. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "src/modes/Mode.h"

namespace Velmara3D::Modes::OrienteeringMode {

inline constexpr const char* kOrienteeringModeId = "orienteering-mode";

class OrienteeringModeController : public Mode {
  public:
    engine::Ref<engine::audio::AudioSource> promptAudio;
    std::vector<int> checkInRecording;

    // Appends the number (again for a repeated check-in) and plays the sound.
    void CheckIn(int checkpointNumber);

    // Shows the owner's checkpoints (built hidden, so no other peer shows them).
    void OnModeInitializedAsLocalPlayer(const ModeParameter& parameter) override;
    void OnDisableInput() override {}
    void OnEnableInput() override {}
    std::optional<std::string> SerializeModeState() override { return std::string(); }
    void DeserializeModeState(const std::optional<std::string>&) override {}
};

}  // namespace Velmara3D::Modes::OrienteeringMode
