// SPDX-License-Identifier: MIT
#pragma once
// A capsule collider around center(): `height` is the full length from cap to
// cap (at least 2 x radius), along the local axis `direction` (0 x, 1 y, 2 z;
// default y). Defaults: radius 0.5, height 2.

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"

namespace engine::physics {

class CapsuleCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);
    ColliderShape shape() const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

}  // namespace engine::physics
