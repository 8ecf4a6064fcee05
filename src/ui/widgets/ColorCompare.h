// SPDX-License-Identifier: MIT
#pragma once
// Colour equality for redraw checks: two colours count as equal when the sum
// of the squared differences of their four channels is below 1e-10.

#include "engine/math/Color.h"

namespace Velmara3D::UI::Basic {

inline bool ColorsEqual(engine::Color a, engine::Color b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace Velmara3D::UI::Basic
