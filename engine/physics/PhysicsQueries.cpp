// SPDX-License-Identifier: MIT
// The queries of PhysicsWorld: rays, sweeps, overlaps and penetrations.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Object.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine::physics {

namespace {

// Directions no longer than this are rejected before they are normalized; MakeCapsule uses the
// same limit for its axis.
constexpr float kMinDirection = 1e-5f;
// A sweep hit closer than this to the start is checked for a start overlap.
constexpr float kStartHitMetres = 1e-3f;
// Deeper than this counts as overlapping at the start (metres).
constexpr float kStartOverlapMetres = 1e-3f;
// Query boxes keep sharp corners: Bullet rounds a box's corners by its margin.
constexpr float kQueryBoxMargin = 1e-3f;

// Which objects and colliders a query takes in.
struct QueryContext {
    QueryFilter filter;
    bool hitTriggers = true;

    // First of two filters: it judges a whole Bullet object before any geometry is tested.
    // AcceptsCollider then judges the single collider that was hit.
    bool Accepts(const btCollisionObject* o) const {
        const ObjectRecord* r = PhysicsWorld::Impl::RecordOf(o);
        if (!r) return false;
        // A body's object can hold several colliders, each on its own layer, so neither the layer
        // mask nor ignoreCollider can be decided here. Only ignoreBody applies to the object as a
        // whole.
        if (r->body) return !filter.ignoreBody || r->body->body != filter.ignoreBody;
        if (!r->collider) return false;
        const ColliderEntry& e = *r->collider;
        if (e.trigger && !hitTriggers) return false;
        // A collider can belong to a body and still have its own Bullet object, as a trigger under
        // a body does. Ignoring the body has to drop these too.
        if (filter.ignoreBody && e.attached == filter.ignoreBody) return false;
        if (e.collider == filter.ignoreCollider) return false;
        return (LayerBit(e.layer) & filter.layerMask) != 0;
    }
    // Runs for each reported hit, once the child index has told which collider it belongs to. This
    // is where the layer mask takes effect for the shapes of a body.
    bool AcceptsCollider(const Collider* c) const {
        if (!c || c == filter.ignoreCollider) return false;
        return (LayerBit(c->object().layer()) & filter.layerMask) != 0;
    }
};

QueryContext MakeContext(const QueryFilter& f, const PhysicsWorldSettings& s) {
    QueryContext q;
    q.filter = f;
    // An explicit choice in the filter wins; the world's setting counts only for UseGlobal.
    q.hitTriggers = f.triggers == QueryTriggerInteraction::Collide ||
                    (f.triggers == QueryTriggerInteraction::UseGlobal && s.queriesHitTriggers);
    return q;
}

// Keeps the nearest hit of each collider.
void KeepNearest(std::vector<RaycastHit>& hits, const RaycastHit& h) {
    // Bullet can report one collider many times, for instance once per triangle of a mesh. Hits at
    // 3 m and then 2 m leave one entry at 2 m; a later one at 4 m changes nothing.
    for (RaycastHit& old : hits) {
        if (old.collider != h.collider) continue;
        if (h.distance < old.distance) old = h;
        return;
    }
    hits.push_back(h);
}

// Raycast and First take the front element as the nearest hit, so the lists they read must pass
// through here. The stable sort leaves hits at equal distance in the order they were collected.
void SortByDistance(std::vector<RaycastHit>& hits) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

// Both sides of a triangle can be hit, so the stored normal may point along the query. For a
// downward ray, (0, -1, 0) has a dot product of 1 with the direction and is turned to (0, 1, 0).
Vector3 FacingNormal(const btVector3& n, Vector3 direction) {
    Vector3 v = bt::Point(n).Normalized();
    return Vector3::Dot(v, direction) > 0 ? -v : v;
}

// For a compound shape Bullet passes the child's index in m_triangleIndex; for a mesh the same
// field is the triangle's index. ColliderOf receives either one, or -1 when Bullet gives no shape
// information.
int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

struct RayCollector : btCollisionWorld::RayResultCallback {
    // Held by reference, so the context must outlive the collector. RaycastAll keeps both as
    // locals, with the context declared first.
    const QueryContext& ctx;
    Vector3 origin, direction;
    float length;
    std::vector<RaycastHit> hits;

    RayCollector(const QueryContext& c, Vector3 o, Vector3 d, float len)
        : ctx(c), origin(o), direction(d), length(len) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ctx.Accepts(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::Impl::ColliderOf(r.m_collisionObject, ChildIndexOf(r.m_localShapeInfo));
        // A collider that contains the origin is left out. ContainsPoint is false for meshes, so a
        // ray that starts on or behind a mesh surface can still report it.
        if (!ctx.AcceptsCollider(c) || c->ContainsPoint(origin)) return m_closestHitFraction;
        // Bullet says whether the normal is already in world space; if not, the object's rotation
        // has to be applied before it is compared with the world direction.
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit h;
        h.collider = c;
        // The fraction runs from 0 to 1 over the whole ray: 0.25 of a 20 m ray is 5 m. This holds
        // because direction has unit length and the ray ends at length.
        h.distance = static_cast<float>(r.m_hitFraction) * length;
        h.point = origin + direction * h.distance;
        h.normal = FacingNormal(n, direction);
        KeepNearest(hits, h);
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep going: every hit is wanted
    }
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    const QueryContext& ctx;
    Vector3 direction;
    float length;
    std::vector<RaycastHit> hits;
    std::vector<const btCollisionObject*> objects;  // beside hits, for the start check

    SweepCollector(const QueryContext& c, Vector3 d, float len) : ctx(c), direction(d), length(len) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ctx.Accepts(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    // Works as in RayCollector, but without a test for a start inside the collider: the swept
    // shape has a volume, so Sweep checks for that afterwards with a contact test.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::Impl::ColliderOf(r.m_hitCollisionObject, ChildIndexOf(r.m_localShapeInfo));
        if (!ctx.AcceptsCollider(c)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit h;
        h.collider = c;
        h.distance = static_cast<float>(r.m_hitFraction) * length;
        // Despite its name, Bullet gives this point in world space for convex sweeps, so it must
        // not be transformed again.
        h.point = bt::Point(r.m_hitPointLocal);
        h.normal = FacingNormal(n, direction);
        KeepNearest(hits, h);
        // Returning the unchanged fraction keeps Bullet from shortening the sweep, so colliders
        // behind the first hit are still reported.
        return m_closestHitFraction;
    }
};

// Contacts of a free-standing shape with the world's objects.
struct ContactCollector : btCollisionWorld::ContactResultCallback {
    const QueryContext& ctx;
    const btCollisionObject* self;
    struct Contact {
        Collider* collider;
        float distance;     // < 0: overlapping this deep
        Vector3 direction;  // moves the shape out
    };
    std::vector<Contact> contacts;

    ContactCollector(const QueryContext& c, const btCollisionObject* s) : ctx(c), self(s) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // Guards against the probe being tested against itself.
        return o != self && ctx.Accepts(o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may pass the probe as either side of the pair. The other object, its child index
        // and the sign of the normal must all follow from the same choice, or the contact would
        // name the wrong collider or push the shape inward.
        const bool selfIsA = w0->getCollisionObject() == self;
        const btCollisionObject* other = selfIsA ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = PhysicsWorld::Impl::ColliderOf(other, selfIsA ? index1 : index0);
        if (!ctx.AcceptsCollider(c)) return 0;
        // The normal on B points from B toward A.
        const btVector3 out = selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        contacts.push_back({c, static_cast<float>(cp.getDistance()), bt::Point(out).Normalized()});
        return 0;
    }
};

// A capsule between two cap centres: the shape and its pose.
struct CapsuleGeometry {
    std::unique_ptr<btCapsuleShape> shape;
    Vector3 center;
    Quaternion rotation;
};

// Bullet's capsule lies along y and its height runs between the cap centres, so len is passed on
// as it is. Points (0, 0.5, 0) and (0, 1.5, 0) give length 1 and centre (0, 1, 0).
CapsuleGeometry MakeCapsule(Vector3 p1, Vector3 p2, float radius) {
    CapsuleGeometry g;
    const Vector3 axis = p2 - p1;
    const float len = axis.Magnitude();
    g.center = (p1 + p2) / 2;
    // Points that nearly coincide give no usable axis; the capsule is then almost a sphere, so
    // identity serves and the division by len is avoided.
    g.rotation = len > kMinDirection ? Quaternion::FromToRotation(Vector3::Up(), axis / len)
                                     : Quaternion::Identity();
    g.shape = std::make_unique<btCapsuleShape>(std::max(radius, 1e-4f), len);
    return g;
}

}  // namespace

// ---- rays

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 QueryFilter filter) {
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (direction.Magnitude() <= kMinDirection || !(maxDistance > 0)) return {};
    impl_->PrepareQuery();
    const Vector3 d = direction.Normalized();
    const QueryContext ctx = MakeContext(filter, settings_);
    RayCollector cb(ctx, origin, d, maxDistance);
    impl_->world.rayTest(bt::Point(origin), bt::Point(origin + d * maxDistance), cb);
    SortByDistance(cb.hits);
    // A member of a local is not moved implicitly on return, so without std::move the list would
    // be copied.
    return std::move(cb.hits);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                QueryFilter filter) {
    // Collects every hit and keeps the first, so the same filter and start rules hold as in
    // RaycastAll.
    std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, filter);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

// ---- sweeps

namespace {

// Shared by the sphere, box and capsule casts. It moves the shape without turning it, gathers the
// nearest hit per collider, then removes colliders already overlapped at the start. The shape
// stays the caller's and is used only during the call.
std::vector<RaycastHit> Sweep(PhysicsWorld::Impl& impl, const PhysicsWorldSettings& settings,
                              btConvexShape& shape, Vector3 center, Quaternion rotation, Vector3 direction,
                              float maxDistance, const QueryFilter& filter) {
    if (direction.Magnitude() <= kMinDirection || !(maxDistance > 0)) return {};
    impl.PrepareQuery();
    const Vector3 d = direction.Normalized();
    const QueryContext ctx = MakeContext(filter, settings);
    SweepCollector cb(ctx, d, maxDistance);
    const btTransform from = bt::Pose(center, rotation);
    const btTransform to = bt::Pose(center + d * maxDistance, rotation);
    impl.world.convexSweepTest(&shape, from, to, cb);

    // A hit at the very start may be a collider the shape already overlaps:
    // those are left out.
    const bool nearStart = std::any_of(cb.hits.begin(), cb.hits.end(),
                                       [](const RaycastHit& h) { return h.distance <= kStartHitMetres; });
    // The extra contact test is paid for only when some hit lies within a millimetre of the start.
    if (nearStart) {
        // The probe only carries the shape and pose for contactTest and is never added to the
        // world.
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        probe.setWorldTransform(from);
        ContactCollector contacts(ctx, &probe);
        impl.world.contactTest(&probe, contacts);
        std::set<const Collider*> overlapping;
        for (const auto& c : contacts.contacts)
            if (c.distance < -kStartOverlapMetres) overlapping.insert(c.collider);
        std::erase_if(cb.hits, [&](const RaycastHit& h) { return overlapping.count(h.collider) > 0; });
    }
    SortByDistance(cb.hits);
    return std::move(cb.hits);
}

std::optional<RaycastHit> First(std::vector<RaycastHit> hits) {
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                    float maxDistance, QueryFilter filter) {
    // The floor keeps a zero or negative radius from reaching Bullet; the casts and overlaps below
    // do the same with their sizes.
    btSphereShape shape(std::max(radius, 1e-4f));
    return Sweep(*impl_, settings_, shape, origin, Quaternion::Identity(), direction, maxDistance, filter);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction,
                                                   float maxDistance, QueryFilter filter) {
    return First(SphereCastAll(origin, radius, direction, maxDistance, filter));
}

std::optional<RaycastHit> PhysicsWorld::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                                Quaternion orientation, float maxDistance,
                                                QueryFilter filter) {
    btBoxShape shape(bt::Extents({std::max(halfExtents.x, 1e-4f), std::max(halfExtents.y, 1e-4f),
                                  std::max(halfExtents.z, 1e-4f)}));
    // Taking the smaller value means that a tiny box, for which Bullet has already reduced the
    // margin, does not get a larger one back.
    shape.setMargin(std::min(kQueryBoxMargin, shape.getMargin()));
    return First(Sweep(*impl_, settings_, shape, center, orientation, direction, maxDistance, filter));
}

std::optional<RaycastHit> PhysicsWorld::CapsuleCast(Vector3 point1, Vector3 point2, float radius,
                                                    Vector3 direction, float maxDistance,
                                                    QueryFilter filter) {
    // g owns the shape, so it has to stay alive until Sweep returns.
    CapsuleGeometry g = MakeCapsule(point1, point2, radius);
    return First(Sweep(*impl_, settings_, *g.shape, g.center, g.rotation, direction, maxDistance, filter));
}

// ---- overlaps

namespace {

// Returns the raw contacts, possibly several per collider and in Bullet's order. The overlap
// queries reduce them with Distinct, while CapsulePenetrations needs their depths and directions.
std::vector<ContactCollector::Contact> Contacts(PhysicsWorld::Impl& impl, const PhysicsWorldSettings& settings,
                                                btCollisionShape& shape, Vector3 center, Quaternion rotation,
                                                const QueryFilter& filter) {
    impl.PrepareQuery();
    const QueryContext ctx = MakeContext(filter, settings);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(bt::Pose(center, rotation));
    ContactCollector cb(ctx, &probe);
    impl.world.contactTest(&probe, cb);
    return std::move(cb.contacts);
}

// Colliders keep the order of their first contact; nothing is sorted by distance.
std::vector<Collider*> Distinct(const std::vector<ContactCollector::Contact>& contacts) {
    std::vector<Collider*> out;
    for (const auto& c : contacts)
        if (std::find(out.begin(), out.end(), c.collider) == out.end()) out.push_back(c.collider);
    return out;
}

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, QueryFilter filter) {
    btSphereShape shape(std::max(radius, 1e-4f));
    return Distinct(Contacts(*impl_, settings_, shape, center, Quaternion::Identity(), filter));
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                                QueryFilter filter) {
    btBoxShape shape(bt::Extents({std::max(halfExtents.x, 1e-4f), std::max(halfExtents.y, 1e-4f),
                                  std::max(halfExtents.z, 1e-4f)}));
    shape.setMargin(std::min(kQueryBoxMargin, shape.getMargin()));
    return Distinct(Contacts(*impl_, settings_, shape, center, orientation, filter));
}

std::vector<Collider*> PhysicsWorld::OverlapCapsule(Vector3 point1, Vector3 point2, float radius,
                                                    QueryFilter filter) {
    CapsuleGeometry g = MakeCapsule(point1, point2, radius);
    return Distinct(Contacts(*impl_, settings_, *g.shape, g.center, g.rotation, filter));
}

std::vector<PhysicsWorld::Penetration> PhysicsWorld::CapsulePenetrations(Vector3 point1, Vector3 point2,
                                                                         float radius, QueryFilter filter) {
    // Triggers never push, so they are left out whatever the caller asked for. The filter is a
    // copy, so the caller's own is not changed.
    filter.triggers = QueryTriggerInteraction::Ignore;
    CapsuleGeometry g = MakeCapsule(point1, point2, radius);
    std::vector<Penetration> out;
    for (const auto& c : Contacts(*impl_, settings_, *g.shape, g.center, g.rotation, filter)) {
        // Zero or more means a gap or bare touch, with no depth to resolve.
        if (c.distance >= 0) continue;
        // Keeps the deepest contact per collider, with the direction that belongs to it: contacts
        // at -0.01 and -0.03 leave one entry of depth 0.03. Depth is stored as a positive number,
        // hence the sign changes. Each entry is measured from the given pose, so moving the
        // capsule out of one collider makes the others out of date.
        auto it = std::find_if(out.begin(), out.end(), [&](const Penetration& p) { return p.collider == c.collider; });
        if (it == out.end())
            out.push_back({c.collider, c.direction, -c.distance});
        else if (-c.distance > it->depth)
            *it = {c.collider, c.direction, -c.distance};
    }
    return out;
}

}  // namespace engine::physics
