// SPDX-License-Identifier: MIT
#pragma once
// A sticker laid onto the surfaces in front of it: a rectangle `size.x` by
// `size.y` metres centred on the object, lying in the object's local x-y
// plane and facing back along -z (the decal looks at the surface along +z).
// It shows `picture` (an image under assets/, or none: a plain rectangle)
// tinted by `color`, with its opacity multiplied by `fadeFactor` (0..1; 0
// draws nothing). It is drawn after the opaque meshes, pulled slightly
// toward the camera so that it never fights with the surface it lies on.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine::render {

class Decal : public Component {
  public:
    Vector2 size{1, 1};
    std::string picture;
    Color color = Color::White();
    float fadeFactor = 1;

    void SetFadeFactor(float f) { fadeFactor = f < 0 ? 0 : (f > 1 ? 1 : f); }
};

}  // namespace engine::render
