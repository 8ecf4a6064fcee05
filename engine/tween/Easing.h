// SPDX-License-Identifier: MIT
#pragma once
// Easing functions: map a tween's linear progress to eased progress.

#include "engine/tween/EaseType.h"

namespace engine {

// Eased progress for linear progress `t`. `t` is limited to [0, 1] first.
// Every curve gives 0 at 0 and 1 at 1; in between Back and Elastic leave
// [0, 1] (overshoot), the others stay inside. An unknown type eases linearly.
float Ease(EaseType type, float t);

}  // namespace engine
