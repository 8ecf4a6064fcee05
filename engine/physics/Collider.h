// SPDX-License-Identifier: MIT
#pragma once
// Base of the collision shapes placed on scene objects (BoxCollider,
// SphereCollider, CapsuleCollider, MeshCollider). A collider takes part in
// the physics world of its object's scene (CreatePhysicsWorld) while it is
// enabled and its object active; without a world it waits and joins when one
// is created for its scene.
//
// What a collider is, by what it sits under:
// - under a Rigidbody (on its object or an ancestor): one of the body's shapes;
//   it moves with the body.
// - without a body and `isStatic`: a static collider whose pose is read when it
//   joins (site geometry).
// - without a body and not `isStatic`: a kinematic collider that follows its
//   object's transform at every step (doors, movers).
// A trigger (`SetTrigger(true)`) never pushes anything; it reports colliders
// that start and stop overlapping it through onTriggerEnter / onTriggerExit,
// raised on both colliders once the fixed step's physics step has run. A
// pair reports only when at least one side belongs to a Rigidbody, and never
// when both sides belong to the same body. A trigger under a body follows its
// own transform and is not one of the body's shapes.
//
// Shapes are in the object's local space, scaled by its lossy scale as it is
// when the collider joins or its shape changes; the object's layer is read
// then too (a later SetLayer counts from the next join). Setters return early when the
// value is unchanged. Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine::physics {

class PhysicsWorld;
class Rigidbody;
struct ColliderShape;

class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // The shape's centre in local space (metres).
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    // Marks a collider that never moves once it has joined; read at join.
    bool isStatic() const { return isStatic_; }
    void SetStatic(bool s);
    // Friction coefficient (0 slides freely) and bounciness (0..1).
    float friction() const { return friction_; }
    void SetFriction(float f);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b);

    // The body this collider belongs to (on its object or an ancestor), or null.
    Rigidbody* attachedRigidbody() const;
    // The world it has joined, or null.
    PhysicsWorld* world() const { return world_; }

    // Whether a world point is inside the shape (on its surface counts).
    // Always false for a MeshCollider, which is a surface.
    bool ContainsPoint(Vector3 worldPoint) const;
    // The closest point of the shape to `worldPoint` (the point itself when
    // inside); for a MeshCollider, the point itself.
    Vector3 ClosestPoint(Vector3 worldPoint) const;

    // Raised with the other collider; see the class comment.
    Event<Collider&> onTriggerEnter;
    Event<Collider&> onTriggerExit;

    // The shape for the world (called by the world).
    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    // Rebuilds the collider in its world (after a change of shape).
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    void* entry_ = nullptr;  // the world's record of this collider
    bool isTrigger_ = false;
    bool isStatic_ = false;
    Vector3 center_{};
    float friction_ = 0.6f;
    float bounciness_ = 0;
};

}  // namespace engine::physics
