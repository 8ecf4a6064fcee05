// SPDX-License-Identifier: MIT
#pragma once
// One physics world (over Bullet): the colliders and rigid bodies of one
// scene, stepped at the fixed step, and the queries against them. Created for
// a scene by CreatePhysicsWorld (PhysicsSystem.h), which steps it at the
// FixedStep stage of every fixed step, after the components' FixedUpdate;
// tests may make their own and call Step. Colliders and bodies join and leave
// by themselves; nothing else is handed to the world.
//
// Conventions: the engine's (left-handed, y up, +z forward, metres); the
// conversion to Bullet's axes happens inside and nowhere else.
//
// Queries (rays, sweeps, overlaps):
// - see colliders at their transforms as of the last sync: the world syncs
//   moved transforms before each step and, once per frame and per fixed
//   step, before the first query of that frame or step (SyncTransforms forces
//   one);
// - report a collider at most once (its nearest hit), hits sorted nearest
//   first;
// - a ray that starts inside a box, sphere or capsule collider (or on its
//   surface) does not hit that collider at all: it reports what lies beyond,
//   as if that collider were not there. Mesh colliders are surfaces and are
//   hit from inside as from outside.
// - a sweep (sphere, box, capsule) leaves out the colliders that its shape
//   already overlaps where it starts.
// - a direction of length 1e-5 or less hits nothing; a direction is used
//   normalized; maxDistance <= 0 hits nothing (overlaps aside).
//
// Owned by its creator; a world destroyed before its colliders and bodies
// leaves them unjoined. Main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorldSettings.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Object;
}

namespace engine::physics {

class Collider;
class Rigidbody;

// Longest distance a query goes when the caller gives none (metres).
inline constexpr float kDefaultQueryDistance = 10000.0f;

class PhysicsWorld {
  public:
    explicit PhysicsWorld(PhysicsWorldSettings settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the object's scene, or null.
    static PhysicsWorld* Of(const Object& object);

    const PhysicsWorldSettings& settings() const { return settings_; }
    Vector3 gravity() const { return settings_.gravity; }
    void SetGravity(Vector3 g);
    bool queriesHitTriggers() const { return settings_.queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { settings_.queriesHitTriggers = hit; }

    // Collision matrix: whether colliders on layers a and b touch (both
    // directions at once). All pairs touch by default. Queries ignore it.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // One step of `dt` seconds: syncs moved transforms in, simulates (when
    // the world simulates), writes the bodies' poses back to their
    // transforms, raises trigger enter and exit. dt <= 0 only syncs.
    void Step(float dt);
    // Syncs the transforms of kinematic colliders and bodies, and of bodies
    // whose transform was written, into the world now.
    void SyncTransforms();
    // Marks the synced transforms as old: the next query syncs first (the
    // physics system calls it at the start of every frame).
    void MarkTransformsChanged();

    // ---- queries
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                      float maxDistance = kDefaultQueryDistance,
                                      QueryFilter filter = {});
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                       float maxDistance = kDefaultQueryDistance,
                                       QueryFilter filter = {});
    std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction,
                                         float maxDistance = kDefaultQueryDistance,
                                         QueryFilter filter = {});
    // A box of `halfExtents` turned by `orientation`, centred at `center`.
    std::optional<RaycastHit> BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                      Quaternion orientation = Quaternion::Identity(),
                                      float maxDistance = kDefaultQueryDistance,
                                      QueryFilter filter = {});
    // A capsule whose cap centres are point1 and point2.
    std::optional<RaycastHit> CapsuleCast(Vector3 point1, Vector3 point2, float radius,
                                          Vector3 direction,
                                          float maxDistance = kDefaultQueryDistance,
                                          QueryFilter filter = {});
    std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                          float maxDistance = kDefaultQueryDistance,
                                          QueryFilter filter = {});

    // Colliders that overlap the shape (touching counts), in no set order.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, QueryFilter filter = {});
    std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                      Quaternion orientation = Quaternion::Identity(),
                                      QueryFilter filter = {});
    std::vector<Collider*> OverlapCapsule(Vector3 point1, Vector3 point2, float radius,
                                          QueryFilter filter = {});

    // How a capsule is pushed out of what it overlaps: for each overlapping
    // solid (non-trigger) collider, the world direction and the depth
    // (metres) that separates them. Empty when it overlaps nothing.
    struct Penetration {
        Collider* collider = nullptr;
        Vector3 direction;  // unit, moves the capsule out
        float depth = 0;
    };
    std::vector<Penetration> CapsulePenetrations(Vector3 point1, Vector3 point2, float radius,
                                                 QueryFilter filter = {});

    // ---- counts (tests and benchmarks)
    size_t colliderCount() const;
    size_t bodyCount() const;
    // Physics steps run so far.
    uint64_t stepCount() const { return stepCount_; }

    // ---- membership (called by colliders and bodies)
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void RebuildCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void BodyChanged(Rigidbody& b);  // kind, mass, centre of mass, flags

    // The Bullet side, defined inside engine/physics only.
    struct Impl;

  private:
    friend class Rigidbody;
    std::unique_ptr<Impl> impl_;
    PhysicsWorldSettings settings_;
    uint64_t stepCount_ = 0;
};

}  // namespace engine::physics
