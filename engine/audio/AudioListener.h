// SPDX-License-Identifier: MIT
#pragma once
// The ears of the scene, usually beside the active camera. Sound is heard
// while at least one AudioListener is active and enabled; with none, sources
// keep playing (their time moves on) but the output is silent, and the
// audio system logs one warning. Sound is not positional: where the
// listener stands does not change what is heard.

#include "engine/core/Component.h"

namespace engine::audio {

class AudioListener : public Component {};

}  // namespace engine::audio
