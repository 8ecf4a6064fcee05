// SPDX-License-Identifier: MIT
#pragma once
// A sphere collider around center(); radius in metres, default 0.5.

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"

namespace engine::physics {

class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    ColliderShape shape() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine::physics
