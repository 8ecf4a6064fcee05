// SPDX-License-Identifier: MIT
#pragma once
// The orienteering mode ("orienteering-mode"): the walking person checks in
// at the site's checkpoints with the interaction probe; the mode records the
// checkpoint numbers in check-in order and plays a sound for each. The
// record lives as long as the mode object; nothing of it goes into the
// player state.
//
// The checkpoints' triggers belong to the site (the same for every player);
// on the owner's peer, while this mode exists, each of them carries an
// OrienteeringCheckpoint that reports to this mode. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "src/modes/Mode.h"

namespace Velmara3D::Modes::OrienteeringMode {

class OrienteeringCheckpoint;

inline constexpr const char* kOrienteeringModeId = "orienteering-mode";

class OrienteeringModeController : public Mode {
  public:
    engine::Ref<engine::audio::AudioSource> promptAudio;
    std::vector<int> checkInRecording;

    // Scene data: the site's checkpoint triggers with their numbers and texts.
    struct CheckpointProp {
        engine::Ref<engine::Object> prop;
        int checkpointNumber = 0;
        std::string interactionText;
    };
    std::vector<CheckpointProp> checkpointProps;
    // The targets this mode put on them (owner only).
    std::vector<engine::Ref<OrienteeringCheckpoint>> _checkpoints;

    // Appends the number (again for a repeated check-in) and plays the sound.
    void CheckIn(int checkpointNumber);

    // Shows the owner's checkpoint markers (built hidden, so no other peer
    // shows them) and makes the site's checkpoints targets of this mode.
    void OnModeInitializedAsLocalPlayer(const ModeParameter& parameter) override;
    // The site's checkpoints stop being targets with the mode.
    void OnDestroy() override;
    void OnDisableInput() override {}
    void OnEnableInput() override {}
    std::optional<std::string> SerializeModeState() override { return std::string(); }
    void DeserializeModeState(const std::optional<std::string>&) override {}
};

}  // namespace Velmara3D::Modes::OrienteeringMode
