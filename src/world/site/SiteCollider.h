// SPDX-License-Identifier: MIT
#pragma once
// The static collision shape of one piece of site geometry, kept on its
// object until the physics world turns it into a real collider. Shapes are in
// the object's local space (its transform places them in the world; site
// objects carry no scale): a box with its centre and full size, or a
// footprint prism with its (x, z) corners from `baseY` up to
// `baseY + height`. `walkable` marks the surfaces a person or a navigation
// mesh walks on (ground, roads); buildings are obstacles. Plain data.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace Velmara3D::World {

class SiteCollider : public engine::Component {
  public:
    enum class Shape { Box, Footprint };

    Shape shape = Shape::Box;
    engine::Vector3 center;                  // box
    engine::Vector3 size;                    // box, full extents
    std::vector<engine::Vector2> footprint;  // footprint corners (x, z)
    float baseY = 0;
    float height = 0;
    bool walkable = false;
};

}  // namespace Velmara3D::World
