// SPDX-License-Identifier: MIT
#pragma once
// What the minimap needs from a mode it can follow, and the data the walking
// person and the drone give their markers.

#include <string>

#include "engine/math/Vector.h"

namespace Velmara3D::World {

class IMapFocusableMode {
  public:
    virtual ~IMapFocusableMode() = default;
    // The registry id of the mode's marker, or -1 for none.
    virtual int GetFocusElementID() const = 0;
};

struct PlayerSignMiniMapElementData {
    engine::Vector3 Position;  // world position
    float Direction = 0;       // heading, the world yaw in degrees
    std::string PlayerName;    // left empty by both senders
};

}  // namespace Velmara3D::World
