// SPDX-License-Identifier: MIT
#pragma once
// Base of everything drawn in the interface: a tint colour and whether the
// pointer can hit it (`raycastTarget`).

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine::ui {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied with `color` when drawn; written by widget state transitions
    // (a button's highlight and press tints) so that `color` stays the
    // owner's.
    Color tint = Color::White();

    void SetColor(Color c) { color = c; }
    void SetAlpha(float a) { color.a = a; }
    // color.a times the alpha of every canvas group above.
    float EffectiveAlpha() const;
    // The colour drawn: color times tint (before the canvas groups' alpha).
    Color DrawColor() const { return color * tint; }
};

}  // namespace engine::ui
