// SPDX-License-Identifier: MIT
#pragma once
// A picture projected onto the surfaces inside a box: the box is `size.x` by
// `size.y` metres in the object's local x-y plane and `depth` metres along
// its local z (all times the object's scale), centred on the object, and it
// projects along +z (the decal looks at the surfaces along +z). Every opaque
// surface inside the box shows `picture` (an image under assets/, or none: a
// plain colour) tinted by `color`, with its opacity multiplied by
// `fadeFactor` (0..1; 0 draws nothing), on the surface's own shape: a
// sticker lies on a wall, snow on uneven ground and roofs alike.
//
// `facingLimit` leaves surfaces that turn away from the projector bare: the
// cos of the largest angle between a surface's normal and -z that still
// takes the decal (-1, the default, takes every surface; 0.5 spares walls
// under a decal that looks down). A `lit` decal is shaded by the scene's
// light like the surface under it (weather on the ground); unlit it shows
// its flat colour (a sticker reads the same by day and night). A decal that
// `skipsSheltered` (rain and snow) leaves sheltered meshes bare (the floors
// inside a building, under its roof).
//
// Drawn after the opaque meshes, over them. Plain data; main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine::render {

class Decal : public Component {
  public:
    Vector2 size{1, 1};
    float depth = 1;
    std::string picture;
    Color color = Color::White();
    float fadeFactor = 1;
    float facingLimit = -1;
    bool lit = false;
    bool skipsSheltered = false;

    // Clamped to 0..1; NaN counts as 0.
    void SetFadeFactor(float f) { fadeFactor = !(f > 0) ? 0 : (f > 1 ? 1 : f); }
};

}  // namespace engine::render
