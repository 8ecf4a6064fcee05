// SPDX-License-Identifier: MIT
#include "src/ui/FPSDisplay.h"

#include <cstdio>

#include "engine/core/Runtime.h"

namespace Velmara3D::UI {

// Adds up real frame time and, past refreshRate, prints the reciprocal of the current frame's
// time, so slowed game time does not distort it.
void FPSDisplay::Start() {
    if (!display) display = GetComponent<engine::ui::Text>();
}

void FPSDisplay::Update() {
    const double dt = runtime().time().unscaledDeltaTime;
    t += static_cast<float>(dt);
    if (t <= refreshRate) return;
    // Restarts from zero, dropping any overshoot, even when the display step below is skipped.
    t = 0;
    if (!display || dt <= 0) return;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", 1.0 / dt);
    display->SetText(text);
}

}  // namespace Velmara3D::UI
