// SPDX-License-Identifier: MIT
#pragma once
// The tints a selectable widget gives its target graphic in each state, and
// how long a change of tint fades (seconds of real time).

#include "engine/math/Color.h"

namespace engine::ui {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
    Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    // Every tint is multiplied by this (clamped to the usual 1..5 by nobody:
    // the caller keeps it sensible).
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    static ColorBlock Default() { return {}; }
    bool operator==(const ColorBlock&) const = default;
};

}  // namespace engine::ui
