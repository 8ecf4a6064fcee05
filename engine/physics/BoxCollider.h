// SPDX-License-Identifier: MIT
#pragma once
// A box collider: full size along the object's local axes, around center().

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"

namespace engine::physics {

class BoxCollider : public Collider {
  public:
    // Full extents in metres (each > 0); default 1 x 1 x 1.
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s);
    ColliderShape shape() const override;

  private:
    Vector3 size_{1, 1, 1};
};

}  // namespace engine::physics
