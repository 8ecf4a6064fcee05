// SPDX-License-Identifier: MIT
#include "src/drone/input/SliderYoke.h"

namespace Tolvik::VavodIdudazore {

// Mirrors a slider each frame; a release resets the slider, and value follows at the next Update.
void SliderYoke::OnHandUp() {
    if (auto* s = slider.get()) s->SetValue(0);
}

void SliderYoke::Update() {
    if (auto* s = slider.get()) value = s->value();
}

}  // namespace Tolvik::VavodIdudazore
