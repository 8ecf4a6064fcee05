// SPDX-License-Identifier: MIT
#include "src/world/site/BuildSiteColliders.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/ExtrudeFootprint.h"
#include "src/world/site/SiteCollider.h"

namespace Velmara3D::World {

using engine::Object;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::physics::BoxCollider;
using engine::physics::CollisionMesh;
using engine::physics::MeshCollider;

namespace {

// Adds physics to an already drawn site in three passes. Flat pieces get a collider on their own
// object, shaped by the SiteCollider found there. Buildings are looked up by id and get child
// objects for walls and ceilings, and props get new objects placed from the records. Door tests
// run in site coordinates while wall pieces are placed relative to the building; both measure
// distance from the same edge start, so an opening found in one holds in the other.
constexpr int kFountainSides = 16;

BoxCollider* StaticBox(Object& o, Vector3 center, Vector3 size) {
    auto* b = o.AddComponent<BoxCollider>();
    b->SetStatic(true);
    b->SetCenter(center);
    b->SetSize(size);
    return b;
}

// A prism's triangles from the footprint, `height` up from the local origin.
std::shared_ptr<const CollisionMesh> PrismMesh(const std::vector<Vector2>& footprint, float height) {
    engine::render::Mesh m = engine::render::ExtrudeFootprint(footprint, height);
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->positions = std::move(m.positions);
    mesh->indices = std::move(m.indices);
    return mesh;
}

MeshCollider* StaticPrism(Object& o, const std::vector<Vector2>& footprint, float height) {
    auto* c = o.AddComponent<MeshCollider>();
    c->SetStatic(true);
    c->SetMesh(PrismMesh(footprint, height));
    return c;
}

// Ground, roads and chunks: what their SiteCollider says.
void BuildFlatColliders(Object& root) {
    for (auto* s : root.GetComponentsInChildren<SiteCollider>(true)) {
        // Pieces not marked walkable get nothing here; buildings receive their walls and slabs in
        // BuildBuildingColliders.
        if (!s->walkable) continue;
        if (s->shape == SiteCollider::Shape::Box)
            StaticBox(s->object(), s->center, s->size);
        else
            StaticPrism(s->object(), s->footprint, s->height);
    }
}

// An opening of a wall edge: the part [t0, t1] (metres from the edge's
// start) that a door's leaves cover, and its height.
struct Opening {
    float t0 = 0, t1 = 0, height = 0;
};

// Works in plan view, with z stored as the y of a Vector2. An empty result means that this door
// leaves the edge whole.
std::optional<Opening> DoorOpening(Vector2 a, Vector2 b, const SiteData::Door& door) {
    const Vector2 ab = b - a;
    const float len = ab.Magnitude();
    if (len < 1e-3f || door.doors.empty()) return std::nullopt;
    const Vector2 dir = ab / len;
    const Vector2 p{door.position.x, door.position.z};
    const float along = Vector2::Dot(p - a, dir);
    const Vector2 foot = a + dir * along;
    // The door's origin must project onto the edge itself, not its extension. For an edge from (0,
    // 0) to (10, 0), a door at (4, 0.6) projects to 4 at distance 0.6 and is accepted; one at (11,
    // 0) is not.
    if (along < 0 || along > len || Vector2::Distance(foot, p) > kDoorOnEdgeMetres) return std::nullopt;
    const Quaternion doorRot = Quaternion::Euler(door.rotation);
    // Starts inside out, from len to 0, so that the hinge and tip points below can pull both ends
    // to their real extent.
    Opening o{len, 0, 0};
    for (const auto& leaf : door.doors) {
        const Vector3 hinge = door.position + doorRot * leaf.position;
        // A leaf reaches from its hinge along its local x. The closed pose is used so that the
        // opening is what the shut leaves cover: hinges at 3 and 5 with 1 m leaves meeting at 4
        // give an opening from 3 to 5.
        const Vector3 tip = hinge + doorRot * Quaternion::Euler(leaf.closedState) * Vector3{leaf.size.x, 0, 0};
        for (Vector3 q : {hinge, tip}) {
            const float t = Vector2::Dot(Vector2{q.x, q.z} - a, dir);
            o.t0 = std::min(o.t0, t);
            o.t1 = std::max(o.t1, t);
        }
        o.height = std::max(o.height, leaf.size.y);
    }
    // A leaf that reaches past a corner is cut at the end of the edge. If under a millimetre
    // remains, no opening is reported.
    o.t0 = std::clamp(o.t0, 0.0f, len);
    o.t1 = std::clamp(o.t1, 0.0f, len);
    if (o.t1 - o.t0 < 1e-3f) return std::nullopt;
    return o;
}

// A wall box along the edge from t0 to t1, from y0 to y1, on the inside.
void WallPiece(Object& parent, const std::string& name, Vector2 a, Vector2 dir, Vector2 inward, float t0,
               float t1, float y0, float y1) {
    // Drops empty pieces, so callers need not test for them: a door at the very start of an edge
    // has no piece before it, and one as high as the wall has no lintel.
    if (t1 - t0 < 1e-3f || y1 - y0 < 1e-3f) return;
    Object* o = Object::Create(name, &parent);
    // Moving the centre inward by half the thickness puts the outer face exactly on the footprint
    // edge.
    const Vector2 mid = a + dir * ((t0 + t1) / 2) + inward * (kWallThicknessMetres / 2);
    o->transform().SetLocalPosition({mid.x, (y0 + y1) / 2, mid.y});
    // The box's local x runs along the edge.
    const float yaw = std::atan2(-dir.y, dir.x) * engine::Mathf::Rad2Deg;
    // An edge running toward +z has dir (0, 1), which gives a yaw of -90 degrees.
    o->transform().SetLocalRotation(Quaternion::Euler(0, yaw, 0));
    StaticBox(*o, {}, {t1 - t0, y1 - y0, kWallThicknessMetres});
}

// Shoelace sum, positive for counter-clockwise corners: the square (0, 0), (1, 0), (1, 1), (0, 1)
// gives 1. The modulo closes the polygon, and doubles limit the rounding when large products
// cancel.
float SignedArea(const std::vector<Vector2>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 u = p[i], v = p[(i + 1) % p.size()];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return static_cast<float>(a / 2);
}

void BuildWalls(Object& colliders, const SiteData& site, const SiteData::Building& b, Vector3 origin) {
    const auto& fp = b.footprint;
    const float height = b.height();
    // Counter-clockwise in (x, z): the inside is to the left of each edge.
    const float winding = SignedArea(fp) >= 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < fp.size(); ++i) {
        const Vector2 wa = fp[i], wb = fp[(i + 1) % fp.size()];
        const Vector2 ab = wb - wa;
        const float len = ab.Magnitude();
        // Prevents a division by zero below. The index still advances, so wall names keep matching
        // the footprint edges.
        if (len < 1e-3f) continue;
        const Vector2 dir = ab / len;
        // A quarter turn to the left, reversed for clockwise footprints. Edge direction (1, 0)
        // gives (0, 1) in a counter-clockwise one.
        const Vector2 inward = Vector2{-dir.y, dir.x} * winding;
        const Vector2 a{wa.x - origin.x, wa.y - origin.z};
        const std::string name = "Wall " + std::to_string(i);
        std::optional<Opening> gap;
        // The first matching door in file order decides the opening, so an edge is split at most
        // once.
        for (const auto& door : site.doors)
            if ((gap = DoorOpening(wa, wb, door))) break;
        if (!gap) {
            WallPiece(colliders, name, a, dir, inward, 0, len, 0, height);
            continue;
        }
        // A 10 m edge, 6 m high, with a 2.2 m high opening from 4 to 6 becomes walls from 0 to 4
        // and 6 to 10, and a lintel from 4 to 6 between heights 2.2 and 6.
        WallPiece(colliders, name + " a", a, dir, inward, 0, gap->t0, 0, height);
        WallPiece(colliders, name + " b", a, dir, inward, gap->t1, len, 0, height);
        WallPiece(colliders, name + " above", a, dir, inward, gap->t0, gap->t1, gap->height, height);
    }
}

void BuildBuildingColliders(Object& buildings, const SiteData& site) {
    for (const auto& b : site.buildings) {
        Object* building = buildings.Find(b.buildingId);
        if (!building) continue;
        Object* colliders = Object::Create("Colliders", building);
        const Vector3 origin = building->transform().position();
        BuildWalls(*colliders, site, b, origin);
        std::vector<Vector2> local;
        for (Vector2 p : b.footprint) local.push_back({p.x - origin.x, p.y - origin.z});
        float top = 0;
        for (const auto& f : b.floors) {
            // Added before the slab is placed, because the slab belongs under this floor's top.
            // Floors of 4 m and 3 m put slab origins at 3.8 and 6.8, with upper faces at 4 and 7.
            top += f.height;
            Object* slab = Object::Create("Ceiling " + f.floorId, colliders);
            slab->transform().SetLocalPosition({0, top - kSlabThicknessMetres, 0});
            StaticPrism(*slab, local, kSlabThicknessMetres);
        }
    }
}

// Corners at equal angles, counter-clockwise from +x. The last does not repeat the first, since
// the footprint closes itself.
std::vector<Vector2> Circle(float radius) {
    std::vector<Vector2> out;
    for (int i = 0; i < kFountainSides; ++i) {
        const float a = 2 * engine::Mathf::PI * static_cast<float>(i) / kFountainSides;
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

Object* Prop(Object& props, const std::string& name, Vector3 position, Vector3 euler = {}) {
    Object* o = Object::Create(name, &props);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalRotation(Quaternion::Euler(euler));
    return o;
}

// Boxes are centred on their centre point, so posts and checkpoints are raised by half their
// height to stand on the recorded position. The fountain prism already grows upward from it.
void BuildProps(Object& root, const SiteData& site) {
    Object* props = Object::Create("Props", &root);
    for (const auto& f : site.fountains)
        StaticPrism(*Prop(*props, "Fountain " + f.id, f.position, f.rotation), Circle(f.radius),
                    kFountainBasinHeightMetres);
    for (const auto& s : site.switches)
        StaticBox(*Prop(*props, "Switch " + s.id, s.position, s.rotation),
                  {0, kSwitchPostHeightMetres / 2, 0},
                  {kSwitchPostWidthMetres, kSwitchPostHeightMetres, kSwitchPostWidthMetres});
    for (const auto& c : site.checkpoints) {
        Object* o = Prop(*props, "Checkpoint " + std::to_string(c.checkpointNumber), c.position);
        StaticBox(*o, {0, kCheckpointHeightMetres / 2, 0},
                  {kCheckpointSizeMetres, kCheckpointHeightMetres, kCheckpointSizeMetres})
            ->SetTrigger(true);
    }
}

}  // namespace

void BuildSiteColliders(Object& root, const SiteData& site) {
    BuildFlatColliders(root);
    if (Object* buildings = root.Find("Buildings")) BuildBuildingColliders(*buildings, site);
    BuildProps(root, site);
}

}  // namespace Velmara3D::World
