// SPDX-License-Identifier: MIT
#pragma once
// The insides of PhysicsWorld: the Bullet world and the records that tie
// each collider and body to its Bullet objects. Internal to engine/physics.

#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {

struct ColliderEntry;
struct BodyEntry;

// The user pointer of every Bullet collision object: a standalone collider
// or a body.
struct ObjectRecord {
    ColliderEntry* collider = nullptr;
    BodyEntry* body = nullptr;
};

struct ColliderEntry {
    Collider* collider = nullptr;
    Ref<Collider> ref;
    BodyEntry* owner = nullptr;  // the body whose compound holds it
    int childIndex = -1;         // its index in that compound
    ColliderShape desc;
    Vector3 scale{1, 1, 1};
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone only
    ObjectRecord record;
    Rigidbody* attached = nullptr;  // attachedRigidbody at placement
    bool trigger = false;
    bool isStatic = false;
    int layer = 0;
    Vector3 lastPosition;
    Quaternion lastRotation;
};

struct BodyEntry {
    Rigidbody* body = nullptr;
    Ref<Rigidbody> ref;
    std::vector<ColliderEntry*> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    ObjectRecord record;
    int layer = 0;
    bool simulated = false;  // dynamic in Bullet
    Vector3 comOffset;       // centre of mass from the origin, body axes, metres
    Vector3 lastPosition;
    Quaternion lastRotation;
    bool hasPendingPose = false;
    Vector3 pendingPosition;
    Quaternion pendingRotation;
};

// Decides which pairs of objects Bullet looks at: the layer matrix, then
// "solids touch when one side is simulated; triggers report when one side
// belongs to a body (never the same body)".
struct PairFilter : btOverlapFilterCallback {
    const uint32_t* matrix = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    uint32_t matrix[kLayerCount];

    std::unordered_map<const Collider*, std::unique_ptr<ColliderEntry>> colliders;
    std::unordered_map<const Rigidbody*, std::unique_ptr<BodyEntry>> bodies;
    std::set<ColliderEntry*> dirtyColliders;
    std::set<BodyEntry*> dirtyBodies;
    bool stale = true;
    // Trigger pairs overlapping after the last step (ordered by address).
    std::set<std::pair<const Collider*, const Collider*>> triggerPairs;

    Impl();
    ~Impl();

    // Applies membership changes (placements, body rebuilds).
    void Flush();
    void Place(ColliderEntry& e);
    void Unplace(ColliderEntry& e);
    void RebuildBody(BodyEntry& b);
    void RemoveBodyObject(BodyEntry& b);
    void SyncIn();
    void WriteBack();
    void ApplyDrag(float dt);
    void UpdateTriggers();
    // Before a query: flushes and syncs once per stale period.
    void PrepareQuery();

    // The collider hit through a Bullet object (the compound child for a body).
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);
    static const ObjectRecord* RecordOf(const btCollisionObject* o) {
        return static_cast<const ObjectRecord*>(o->getUserPointer());
    }
};

// World pose of a collider's shape centre: its object's rotation and the
// scaled centre.
void ColliderPose(const Collider& c, Vector3& position, Quaternion& rotation);
// A Bullet shape for a description at a scale (triangles filled for a mesh).
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& desc, Vector3 scale,
                                            std::unique_ptr<btTriangleMesh>& triangles);

}  // namespace engine::physics
