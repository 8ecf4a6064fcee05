// SPDX-License-Identifier: MIT
#pragma once
// How a mesh looks: a base colour whose alpha is the surface's opacity (below
// 1 the mesh is drawn blended, after the opaque ones) and an emissive colour
// added after lighting, so that lamps and screens glow in the dark. Plain
// value held by each renderer component.

#include "engine/math/Color.h"

namespace engine::render {

struct Material {
    Color color = Color::White();
    // Added to the lit colour; black glows not at all. Its alpha is ignored.
    Color emissiveColor = Color::Black();
    // Lit by the sun-like key light; false draws the flat colour.
    bool lit = true;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    bool transparent() const { return color.a < 1.0f; }
    bool operator==(const Material&) const = default;
};

}  // namespace engine::render
