// SPDX-License-Identifier: MIT
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

// Computes a root canvas's scale from the ratios of screen size to reference size, and pushes it
// to the Canvas on waking, enabling and every frame through Refresh.
float CanvasScaler::ScaleFor(int width, int height, Vector2 reference, ScreenMatchMode mode, float match) {
    if (width <= 0 || height <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float byWidth = static_cast<float>(width) / reference.x;
    const float byHeight = static_cast<float>(height) / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float t = std::clamp(match, 0.0f, 1.0f);
    // Averaging logarithms treats doubling and halving as equal and opposite: ratios 2 and 0.5 at
    // match 0.5 give exponents 1 and -1, so the scale is 1, where a linear blend would give 1.25.
    return std::exp2(std::log2(byWidth) * (1 - t) + std::log2(byHeight) * t);
}

void CanvasScaler::Refresh() {
    auto* canvas = object().GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas()) return;
    canvas->SetScaleFactor(ScaleFor(Screen::width, Screen::height, referenceResolution, screenMatchMode,
                                    matchWidthOrHeight));
}

void CanvasScaler::Awake() { Refresh(); }

void CanvasScaler::OnEnable() { Refresh(); }

void CanvasScaler::Update() { Refresh(); }

}  // namespace engine::ui
