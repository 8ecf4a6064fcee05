// SPDX-License-Identifier: MIT
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine::physics {

namespace {

// Keeps a Bullet world in step with one scene's transforms. Membership calls and setting changes
// only queue entries in dirtyColliders and dirtyBodies; Flush turns the queues into Bullet
// objects, colliders first because placing them fills the bodies' shape lists. Step then runs
// SyncIn, ApplyDrag, one Bullet step, WriteBack and UpdateTriggers in that order, while
// PrepareQuery does the flush and sync alone. The last pose kept in an entry tells a transform
// written elsewhere from one that WriteBack wrote. Entries live on the heap because Bullet holds
// pointers to the records inside them.
int LayerIndex(int layer) { return layer >= 0 && layer < kLayerCount ? layer : kDefaultLayer; }

bool IsSimulatedBody(const ObjectRecord* r) { return r && r->body && r->body->simulated; }

bool IsTrigger(const ObjectRecord* r) { return r && r->collider && r->collider->trigger; }

const Rigidbody* AttachedBody(const ObjectRecord* r) {
    if (!r) return nullptr;
    if (r->body) return r->body->body;
    return r->collider ? r->collider->attached : nullptr;
}

}  // namespace

// Both layers must accept each other before the records are looked at. A kinematic platform
// against a static wall gives no pair, since neither side is simulated; a static trigger against
// that same platform does, since one side has a body.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const auto* ra = PhysicsWorld::Impl::RecordOf(static_cast<btCollisionObject*>(a->m_clientObject));
    const auto* rb = PhysicsWorld::Impl::RecordOf(static_cast<btCollisionObject*>(b->m_clientObject));
    const Rigidbody* ba = AttachedBody(ra);
    const Rigidbody* bb = AttachedBody(rb);
    // Covers a trigger or a left-out mesh that stands as its own object but is attached to the
    // body it would otherwise touch.
    if (ba && ba == bb) return false;
    if (IsTrigger(ra) || IsTrigger(rb)) return ba || bb;
    return IsSimulatedBody(ra) || IsSimulatedBody(rb);
}

PhysicsWorld::Impl::Impl() {
    std::fill(std::begin(matrix), std::end(matrix), 0xFFFFFFFFu);
    filter.matrix = matrix;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Only active objects get their bounds recomputed each step; whatever
    // this file moves by hand updates its own.
    world.setForceUpdateAllAabbs(false);
}

// The maps are declared after the Bullet world and so are destroyed before it. Bullet's destructor
// walks its object list, so everything has to be taken out here first.
PhysicsWorld::Impl::~Impl() {
    for (auto& [c, e] : colliders) Unplace(*e);
    for (auto& [b, e] : bodies) RemoveBodyObject(*e);
}

Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) {
    const ObjectRecord* r = RecordOf(o);
    if (!r) return nullptr;
    if (r->collider) return r->collider->collider;
    if (r->body && childIndex >= 0 && childIndex < static_cast<int>(r->body->shapes.size()))
        return r->body->shapes[static_cast<size_t>(childIndex)]->collider;
    // An index that names no child, such as -1, is still unambiguous when the compound has a
    // single shape. With several shapes the answer is null, and UpdateTriggers skips that contact.
    if (r->body && r->body->shapes.size() == 1) return r->body->shapes[0]->collider;
    return nullptr;
}

void ColliderPose(const Collider& c, Vector3& position, Quaternion& rotation) {
    const Transform& t = c.transform();
    rotation = t.rotation();
    position = t.TransformPoint(c.center());
}

// ---- placement

void PhysicsWorld::Impl::Unplace(ColliderEntry& e) {
    if (e.owner) {
        auto& shapes = e.owner->shapes;
        shapes.erase(std::remove(shapes.begin(), shapes.end(), &e), shapes.end());
        // The compound is not edited in place: the owner is queued and RebuildBody makes a new one
        // from the shortened list.
        dirtyBodies.insert(e.owner);
        e.owner = nullptr;
    }
    if (e.object) {
        // Bullet keeps a plain pointer to the object, so it leaves the world before it is freed.
        world.removeCollisionObject(e.object.get());
        e.object.reset();
    }
    // The pairs hold plain addresses. One that outlived its collider would be turned into a Ref to
    // a dead object by the next UpdateTriggers.
    for (auto it = triggerPairs.begin(); it != triggerPairs.end();)
        it = (it->first == e.collider || it->second == e.collider) ? triggerPairs.erase(it) : ++it;
}

// Takes a fresh copy of the collider's settings and gives it one of two homes: a child of its
// body's compound, or a collision object of its own. It starts by undoing the previous placement,
// so it can run again on a placed entry.
void PhysicsWorld::Impl::Place(ColliderEntry& e) {
    Unplace(e);
    Collider& c = *e.collider;
    e.desc = c.shape();
    e.desc.center = c.center();
    const Vector3 s = c.transform().lossyScale();
    // Shapes take sizes without a sign, so a mirrored scale of (-2, 1, 1) builds the same shape as
    // (2, 1, 1). The mirroring of the centre is kept, because ColliderPose transforms it
    // separately.
    e.scale = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    e.trigger = c.isTrigger();
    e.isStatic = c.isStatic();
    e.layer = c.object().layer();
    Rigidbody* body = c.attachedRigidbody();
    auto bodyIt = body ? bodies.find(body) : bodies.end();
    // A Rigidbody counts only while it is a member of this world. Otherwise the collider is placed
    // as if it had none, and AddBody queues it again when the body joins.
    e.attached = bodyIt != bodies.end() ? body : nullptr;
    e.shape = MakeShape(e.desc, e.scale, e.triangles);
    // Without a shape the collider stays a member but has neither owner nor object, and SyncIn
    // passes over it.
    if (!e.shape) return;
    e.shape->setUserPointer(&e);

    const bool mesh = e.desc.kind == ColliderShape::Kind::Mesh;
    if (e.attached && !e.trigger) {
        // Only a kinematic or controller-driven body may hold a mesh. On a simulated one the mesh
        // falls through and becomes a separate kinematic object that follows its transform.
        if (mesh && !body->isKinematic() && !body->drivenByController()) {
            Log::Error("[PhysicsWorld] a MeshCollider on " + c.object().name() +
                       " is left out of its moving Rigidbody");
        } else {
            e.owner = bodyIt->second.get();
            e.owner->shapes.push_back(&e);
            dirtyBodies.insert(e.owner);
            return;
        }
    }

    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.shape.get());
    e.record = ObjectRecord{&e, nullptr};
    e.object->setUserPointer(&e.record);
    e.object->setFriction(c.friction());
    e.object->setRestitution(c.bounciness());
    int flags = e.object->getCollisionFlags();
    // A collider marked static but attached to a body still has to follow that body, so it is made
    // kinematic. SyncIn uses the same test to decide what it may skip.
    if (e.isStatic && !e.attached) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    } else {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Bullet does not test a pair whose two sides are both inactive, so a kinematic object is
        // kept awake.
        e.object->setActivationState(DISABLE_DEACTIVATION);
    }
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object->setCollisionFlags(flags);
    ColliderPose(c, e.lastPosition, e.lastRotation);
    e.object->setWorldTransform(bt::Pose(e.lastPosition, e.lastRotation));
    // Bullet copies group and mask when the object is added. A later change to the matrix has no
    // effect on it until it is placed again.
    world.addCollisionObject(e.object.get(), static_cast<int>(LayerBit(e.layer)),
                             static_cast<int>(matrix[LayerIndex(e.layer)]));
}

void PhysicsWorld::Impl::RemoveBodyObject(BodyEntry& b) {
    if (b.rb) {
        world.removeRigidBody(b.rb.get());
    }
}

// Replaces the Bullet body with a new one built from the current shapes and settings. Bullet's
// body origin is the centre of mass, so shapes and pose are shifted by comOffset here, and
// WriteBack takes the shift out again.
void PhysicsWorld::Impl::RebuildBody(BodyEntry& b) {
    Rigidbody& body = *b.body;
    Vector3 velocity = body.velocity_, angular = body.angularVelocity_;
    if (b.rb) {
        // The live velocity is carried over, so a rebuild in mid-flight does not stop the body. On
        // the first build the values stored in the Rigidbody are used, which RemoveBody fills when
        // a body leaves.
        velocity = bt::Point(b.rb->getLinearVelocity());
        angular = bt::Angular(b.rb->getAngularVelocity());
        RemoveBodyObject(b);
    }
    const Transform& t = body.transform();
    const Vector3 bodyPos = t.position();
    const Quaternion bodyRot = t.rotation();
    const Quaternion inv = Quaternion::Inverse(bodyRot);
    b.layer = body.object().layer();
    b.comOffset = Vector3::Scale(body.centerOfMass(), t.lossyScale());
    b.simulated = !body.isKinematic() && !body.drivenByController();

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.shapes.size()));
    for (size_t i = 0; i < b.shapes.size(); ++i) {
        ColliderEntry& e = *b.shapes[i];
        Vector3 p;
        Quaternion q;
        ColliderPose(*e.collider, p, q);
        // With an unrotated body at (0, 1, 0), a shape centre at (0, 2, 0) and an offset of (0,
        // 0.5, 0), the child sits at (0, 0.5, 0). The Bullet origin is at (0, 1.5, 0), which puts
        // the shape back at height 2.
        const Vector3 rel = inv * (p - bodyPos) - b.comOffset;
        compound->addChildShape(bt::Pose(rel, inv * q), e.shape.get());
        // Must match the order in which children are added, since ColliderOf uses a child index to
        // look up the shapes list.
        e.childIndex = static_cast<int>(i);
    }

    const float mass = b.simulated ? body.mass() : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (b.simulated) {
        if (compound->getNumChildShapes() > 0) {
            compound->calculateLocalInertia(mass, inertia);
        } else {
            // An empty compound has no extent to derive inertia from. A mass of 2 gives 0.4 * 2 *
            // 0.25 = 0.2 on each axis.
            const float i = 0.4f * mass * 0.25f;  // a sphere of 0.5 m
            inertia = btVector3(i, i, i);
        }
        // Bullet reads zero inertia as infinite, so contacts cannot turn the body.
        if (body.freezeRotation()) inertia = btVector3(0, 0, 0);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
    info.m_startWorldTransform = bt::Pose(bodyPos + bodyRot * b.comOffset, bodyRot);
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    if (!b.shapes.empty()) {
        // A Bullet body has one friction and one restitution, so the first shape in the list
        // speaks for the whole compound.
        info.m_friction = b.shapes[0]->collider->friction();
        info.m_restitution = b.shapes[0]->collider->bounciness();
    }
    // The old Bullet body is freed here, before the next line frees the compound it points to.
    b.rb = std::make_unique<btRigidBody>(info);
    b.compound = std::move(compound);
    b.record = ObjectRecord{nullptr, &b};
    b.rb->setUserPointer(&b.record);
    if (!b.simulated) {
        // Set before the body is added, because Bullet looks at these flags when it takes a body
        // in.
        b.rb->setCollisionFlags(b.rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.rb->setActivationState(DISABLE_DEACTIVATION);
    }
    if (body.freezeRotation()) b.rb->setAngularFactor(btVector3(0, 0, 0));
    if (!body.useGravity()) b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    world.addRigidBody(b.rb.get(), static_cast<int>(LayerBit(b.layer)),
                       static_cast<int>(matrix[LayerIndex(b.layer)]));
    if (!body.useGravity()) b.rb->setGravity(btVector3(0, 0, 0));
    if (b.simulated) {
        b.rb->setLinearVelocity(bt::Point(velocity));
        b.rb->setAngularVelocity(bt::Angular(body.freezeRotation() ? Vector3{} : angular));
    }
    // The new body already stands at the transform, so the next SyncIn must not see this pose as a
    // move.
    b.lastPosition = bodyPos;
    b.lastRotation = bodyRot;
}

// Places colliders first, as each placement can queue bodies, then rebuilds each queued body once,
// however many of its shapes changed. Until this has run an old compound may point to shapes
// already freed, so stepping, syncing and querying all flush first.
void PhysicsWorld::Impl::Flush() {
    while (!dirtyColliders.empty()) {
        ColliderEntry* e = *dirtyColliders.begin();
        dirtyColliders.erase(dirtyColliders.begin());
        Place(*e);
    }
    for (BodyEntry* b : dirtyBodies) RebuildBody(*b);
    dirtyBodies.clear();
}

// ---- stepping

void PhysicsWorld::Impl::SyncIn() {
    for (auto& [c, e] : colliders) {
        if (!e->object || (e->isStatic && !e->attached)) continue;
        Vector3 p;
        Quaternion q;
        ColliderPose(*e->collider, p, q);
        // An unmoved collider costs only the comparison; its Bullet transform and bounds stay as
        // they are.
        if (p == e->lastPosition && q == e->lastRotation) continue;
        e->lastPosition = p;
        e->lastRotation = q;
        e->object->setWorldTransform(bt::Pose(p, q));
        world.updateSingleAabb(e->object.get());
    }
    for (auto& [r, b] : bodies) {
        if (!b->rb) continue;
        Transform& t = b->body->transform();
        // The pending pose goes to the transform first and is then picked up by the comparison
        // below, so it reaches Bullet in this same sync.
        if (b->hasPendingPose) {
            b->hasPendingPose = false;
            t.SetPositionAndRotation(b->pendingPosition, b->pendingRotation);
        }
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        if (p == b->lastPosition && q == b->lastRotation) continue;
        b->lastPosition = p;
        b->lastRotation = q;
        const btTransform pose = bt::Pose(p + q * b->comOffset, q);
        b->rb->setWorldTransform(pose);
        b->rb->setInterpolationWorldTransform(pose);
        // A sleeping body moved by hand would otherwise hang where it was put.
        if (b->simulated) b->rb->activate(true);
        world.updateSingleAabb(b->rb.get());
    }
}

void PhysicsWorld::Impl::ApplyDrag(float dt) {
    for (auto& [r, b] : bodies) {
        if (!b->rb || !b->simulated) continue;
        // The factor stops at zero so that strong drag halts a body and never reverses it. With dt
        // 0.02, a drag of 2 keeps 0.96 of the velocity, while a drag of 60 would give -0.2 and is
        // held at 0.
        const float lin = std::max(0.0f, 1.0f - b->body->drag() * dt);
        const float ang = std::max(0.0f, 1.0f - b->body->angularDrag() * dt);
        if (lin != 1.0f) b->rb->setLinearVelocity(b->rb->getLinearVelocity() * lin);
        if (ang != 1.0f) b->rb->setAngularVelocity(b->rb->getAngularVelocity() * ang);
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& [r, b] : bodies) {
        // Kinematic bodies are led by their transforms, and a sleeping body has not moved, so
        // neither is written.
        if (!b->rb || !b->simulated || !b->rb->isActive()) continue;
        const btTransform& pose = b->rb->getWorldTransform();
        const Quaternion q = bt::Rotation(pose.getRotation());
        const Vector3 com = bt::Point(pose.getOrigin());
        Transform& t = b->body->transform();
        t.SetPositionAndRotation(com - q * b->comOffset, q);
        // Read back from the transform and not taken from the pose: rounding on the way through it
        // would otherwise look like a move to SyncIn and wake the body every step.
        b->lastPosition = t.position();
        b->lastRotation = t.rotation();
    }
}

// Compares the trigger pairs touching now with those of the last step. If A-B was touching and now
// only B-C is, A-B gets its exit first and then B-C its enter.
void PhysicsWorld::Impl::UpdateTriggers() {
    std::set<std::pair<const Collider*, const Collider*>> now;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const ObjectRecord* ra = RecordOf(m->getBody0());
        const ObjectRecord* rb = RecordOf(m->getBody1());
        if (!IsTrigger(ra) && !IsTrigger(rb)) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& cp = m->getContactPoint(k);
            // Bullet keeps contact points for shapes that are near but still apart; a positive
            // distance is such a gap.
            if (cp.getDistance() > 0) continue;
            const Collider* a = ColliderOf(m->getBody0(), cp.m_index0);
            const Collider* b = ColliderOf(m->getBody1(), cp.m_index1);
            if (!a || !b || a == b) continue;
            // Ordering by address makes A-B and B-A one entry, whichever side Bullet lists first.
            now.insert(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
        }
    }
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered, exited;
    for (const auto& p : now)
        if (!triggerPairs.count(p))
            entered.emplace_back(const_cast<Collider*>(p.first), const_cast<Collider*>(p.second));
    for (const auto& p : triggerPairs)
        if (!now.count(p))
            exited.emplace_back(const_cast<Collider*>(p.first), const_cast<Collider*>(p.second));
    // Stored before any handler runs. A handler that removes a collider changes this set through
    // Unplace, while the loops below walk their own lists.
    triggerPairs = std::move(now);
    auto raise = [](auto& list, Event<Collider&> Collider::*event) {
        for (auto& [a, b] : list) {
            // The Refs are tested before each call because the first handler may destroy either
            // collider.
            if (a && b) (a.get()->*event).Invoke(*b.get());
            if (a && b) (b.get()->*event).Invoke(*a.get());
        }
    };
    raise(exited, &Collider::onTriggerExit);
    raise(entered, &Collider::onTriggerEnter);
}

// The queues are checked on every query, so a collider added in the middle of a frame is found by
// the next one. A transform that merely moved waits until something sets stale.
void PhysicsWorld::Impl::PrepareQuery() {
    if (!dirtyColliders.empty() || !dirtyBodies.empty()) {
        Flush();
        stale = true;
    }
    if (!stale) return;
    stale = false;
    SyncIn();
}

// ---- PhysicsWorld

PhysicsWorld::PhysicsWorld(PhysicsWorldSettings settings)
    : impl_(std::make_unique<Impl>()), settings_(settings) {
    impl_->world.setGravity(bt::Point(settings_.gravity));
}

// Runs while impl_ still exists and clears the back pointers, so the colliders and bodies can join
// another world. It follows plain pointers, so each member must leave through RemoveCollider or
// RemoveBody before it dies.
PhysicsWorld::~PhysicsWorld() {
    for (auto& [c, e] : impl_->colliders) {
        e->collider->world_ = nullptr;
        e->collider->entry_ = nullptr;
    }
    for (auto& [r, b] : impl_->bodies) {
        b->body->world_ = nullptr;
        b->body->entry_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Of(const Object& object) {
    auto* system = object.runtime().GetSystem<PhysicsSystem>();
    return system ? system->WorldOf(object.scene()) : nullptr;
}

void PhysicsWorld::SetGravity(Vector3 g) {
    settings_.gravity = g;
    impl_->world.setGravity(bt::Point(g));
    // Bodies that do not use gravity are held at zero whatever the new value is.
    for (auto& [r, b] : impl_->bodies)
        if (b->rb && !b->body->useGravity()) b->rb->setGravity(btVector3(0, 0, 0));
}

// Changes both directions, since the filter needs both sides to agree. Ignoring 3 and 5 clears bit
// 5 of row 3, leaving 0xFFFFFFDF, and bit 3 of row 5, leaving 0xFFFFFFF7. Layers out of range
// change nothing.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    auto set = [&](int row, int col) {
        if (ignore)
            impl_->matrix[row] &= ~(1u << col);
        else
            impl_->matrix[row] |= (1u << col);
    };
    set(a, b);
    set(b, a);
    // Re-adding every object refreshes Bullet's filter masks and pairs.
    for (auto& [c, e] : impl_->colliders) impl_->dirtyColliders.insert(e.get());
    for (auto& [r, body] : impl_->bodies) impl_->dirtyBodies.insert(body.get());
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return !(impl_->matrix[a] & (1u << b));
}

void PhysicsWorld::Step(float dt) {
    // Queued changes stay queued here; the next query applies them through PrepareQuery.
    if (!settings_.simulate) {
        impl_->stale = true;
        return;
    }
    impl_->Flush();
    impl_->SyncIn();
    if (dt > 0) {
        impl_->ApplyDrag(dt);
        // Zero substeps makes Bullet advance once by exactly dt, without splitting or saving up
        // time.
        impl_->world.stepSimulation(dt, 0);
        ++stepCount_;
        impl_->WriteBack();
        impl_->UpdateTriggers();
    }
    // WriteBack has moved transforms and trigger handlers may have moved more, so colliders that
    // follow them are out of date again.
    impl_->stale = true;
}

void PhysicsWorld::SyncTransforms() {
    impl_->Flush();
    impl_->SyncIn();
    impl_->stale = false;
}

void PhysicsWorld::MarkTransformsChanged() { impl_->stale = true; }

size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

void PhysicsWorld::AddCollider(Collider& c) {
    // A collider belongs to one world at a time; joining again, here or in another world, is
    // ignored.
    if (c.world_) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &c;
    entry->ref = Ref<Collider>(&c);
    c.world_ = this;
    c.entry_ = entry.get();
    impl_->dirtyColliders.insert(entry.get());
    impl_->colliders.emplace(&c, std::move(entry));
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    auto it = impl_->colliders.find(&c);
    if (it == impl_->colliders.end()) return;
    // The queue holds plain pointers, so the entry leaves it before the map destroys the entry.
    impl_->dirtyColliders.erase(it->second.get());
    impl_->Unplace(*it->second);
    impl_->colliders.erase(it);
    c.world_ = nullptr;
    c.entry_ = nullptr;
}

void PhysicsWorld::RebuildCollider(Collider& c) {
    auto it = impl_->colliders.find(&c);
    if (it != impl_->colliders.end()) impl_->dirtyColliders.insert(it->second.get());
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.world_) return;
    auto entry = std::make_unique<BodyEntry>();
    entry->body = &b;
    entry->ref = Ref<Rigidbody>(&b);
    b.world_ = this;
    b.entry_ = entry.get();
    impl_->dirtyBodies.insert(entry.get());
    impl_->bodies.emplace(&b, std::move(entry));
    // The colliders below it become its shapes.
    for (Collider* c : b.object().GetComponentsInChildren<Collider>())
        if (c->world_ == this) impl_->dirtyColliders.insert(static_cast<ColliderEntry*>(c->entry_));
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    auto it = impl_->bodies.find(&b);
    if (it == impl_->bodies.end()) return;
    BodyEntry* entry = it->second.get();
    if (entry->rb) {
        // Kept in the Rigidbody so that a body that joins again goes on with the velocity it had.
        b.velocity_ = bt::Point(entry->rb->getLinearVelocity());
        b.angularVelocity_ = bt::Angular(entry->rb->getAngularVelocity());
    }
    std::vector<ColliderEntry*> shapes = entry->shapes;
    for (ColliderEntry* e : shapes) {
        // Cleared by hand because the body's entry is destroyed below, and Unplace would otherwise
        // write to it at the next flush.
        e->owner = nullptr;
        impl_->dirtyColliders.insert(e);
    }
    entry->shapes.clear();
    impl_->RemoveBodyObject(*entry);
    impl_->dirtyBodies.erase(entry);
    // Colliders still placed against the old body become standalone.
    for (auto& [c, e] : impl_->colliders)
        if (e->attached == &b) impl_->dirtyColliders.insert(e.get());
    impl_->bodies.erase(it);
    b.world_ = nullptr;
    b.entry_ = nullptr;
}

void PhysicsWorld::BodyChanged(Rigidbody& b) {
    auto it = impl_->bodies.find(&b);
    if (it == impl_->bodies.end()) return;
    // A full rebuild covers every kind of change, and RebuildBody keeps the velocity. Shapes other
    // than meshes stay in the body's list, so their colliders need no new placement.
    impl_->dirtyBodies.insert(it->second.get());
    // A body that starts or stops moving may now take or drop mesh shapes.
    for (auto& [c, e] : impl_->colliders)
        if (e->attached == &b && e->desc.kind == ColliderShape::Kind::Mesh)
            impl_->dirtyColliders.insert(e.get());
}

}  // namespace engine::physics
