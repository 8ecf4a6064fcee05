// SPDX-License-Identifier: MIT
#include "src/world/site/BuildSiteGeometry.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ExtrudeFootprint.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "src/world/site/SiteCollider.h"

namespace Velmara3D::World {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
namespace {

using engine::Object;
using engine::render::Material;
using engine::render::Mesh;
using engine::render::MeshRenderer;
using MeshPtr = std::shared_ptr<const Mesh>;

// Makes each piece's mesh around a local origin, then places its object from the site records. The
// SiteCollider beside a mesh uses the same local space; it only describes a shape, which
// BuildSiteColliders later reads for the walkable pieces. Roads take their ends from the nodes,
// and junction discs take their size from the edges that name them. Buildings are moved to their
// centroid first, because the floor and highlight outlines are scaled around the local origin.
constexpr Color kRoadColor{0.33f, 0.33f, 0.35f, 1};
constexpr Color kChunkColor{0.64f, 0.61f, 0.56f, 1};
constexpr Color kHighlightColor{1.0f, 0.78f, 0.30f, 0.35f};
constexpr Color kHighlightGlow{0.55f, 0.40f, 0.10f, 1};
constexpr float kInteriorAlpha = 0.25f;
// Flat pieces reach down into the ground: their top and bottom faces must be
// farther apart than the depth buffer can resolve, or the bottom shows through.
constexpr float kJunctionThickness = 0.25f;
constexpr float kChunkThickness = 0.25f;
constexpr float kRoadColliderThickness = 0.1f;

// A flat rectangle facing +y, centred on the origin, half extents hx and hz.
MeshPtr FlatRectangle(float hx, float hz) {
    Mesh m;
    m.positions = {{-hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz}};
    m.normals.assign(4, Vector3{0, 1, 0});
    // Both triangles wind so that the cross product of their sides points to +y, in agreement with
    // the normals.
    m.indices = {0, 1, 2, 0, 2, 3};
    return std::make_shared<const Mesh>(std::move(m));
}

MeshPtr Disc(float radius, float thickness) {
    Mesh m = engine::render::MakeCylinderMesh(24);
    // The factor 2 takes the base cylinder's radius as half a unit. Since x and z are scaled
    // alike, the side normals keep their directions and need no update.
    for (Vector3& p : m.positions) p = {p.x * 2 * radius, p.y * thickness, p.z * 2 * radius};
    return std::make_shared<const Mesh>(std::move(m));
}

MeshPtr Prism(const std::vector<Vector2>& footprint, float height) {
    return std::make_shared<const Mesh>(engine::render::ExtrudeFootprint(footprint, height));
}

MeshRenderer* AddRenderer(Object& o, MeshPtr mesh, Color color) {
    auto* r = o.AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material.color = color;
    return r;
}

SiteCollider* AddBox(Object& o, Vector3 center, Vector3 size, bool walkable) {
    auto* c = o.AddComponent<SiteCollider>();
    c->shape = SiteCollider::Shape::Box;
    c->center = center;
    c->size = size;
    c->walkable = walkable;
    return c;
}

std::string RoadObjectName(size_t index, const SiteData::RoadEdge& e) {
    return "Road " + std::to_string(index) + " (" + e.point1 + ", " + e.point2 + ")";
}

void BuildGround(Object& root, const SiteData::Ground& g) {
    Object* o = Object::Create("Ground", &root);
    // The y of these 2D vectors is the site's z.
    Vector2 half = (g.max - g.min) / 2, mid = (g.max + g.min) / 2;
    o->transform().SetLocalPosition({mid.x, g.height, mid.y});
    AddRenderer(*o, FlatRectangle(half.x, half.y), g.color);
    // Lowered by half its thickness so that the top face lies level with the drawn ground.
    AddBox(*o, {0, -kGroundThicknessMetres / 2, 0},
           {2 * half.x, kGroundThicknessMetres, 2 * half.y}, true);
}

void BuildEdge(Object& roads, const SiteData& site, size_t index) {
    const SiteData::RoadEdge& e = site.edges[index];
    const auto *n1 = site.FindNode(e.point1), *n2 = site.FindNode(e.point2);
    // A skipped road does not renumber the later ones, since names use the index in the file.
    if (!n1 || !n2) {
        engine::Log::Error("Site: road " + std::to_string(index) +
                           " names a missing node; not drawn");
        return;
    }
    Vector3 a = n1->position, b = n2->position;
    Object* o = Object::Create(RoadObjectName(index, e), &roads);
    const float length = Vector3::Distance(a, b);
    o->transform().SetLocalPosition((a + b) / 2 + Vector3{0, kRoadLiftMetres, 0});
    // LookRotation turns local z along the road, slope included. Two nodes at the same place give
    // no direction, so the default rotation stays.
    if (length > 1e-4f) o->transform().SetLocalRotation(engine::Quaternion::LookRotation(b - a));
    // areaWidth acts as a half extent here and is doubled for the collider: a value of 3 draws a
    // road 6 m across.
    AddRenderer(*o, FlatRectangle(e.areaWidth, length / 2), kRoadColor);
    AddBox(*o, {0, -kRoadColliderThickness / 2, 0},
           {2 * e.areaWidth, kRoadColliderThickness, length}, true);
}

void BuildChunk(Object& roads, const SiteData& site, const SiteData::RoadChunk& chunk) {
    std::vector<Vector3> corners;
    for (const auto& key : chunk.roadNetNodes)
        if (const auto* n = site.FindNode(key)) corners.push_back(n->position);
    // A shorter corner list means that some key found no node. Fewer than three corners enclose no
    // area.
    if (corners.size() != chunk.roadNetNodes.size() || corners.size() < 3) {
        engine::Log::Error("Site: chunk " + std::to_string(chunk.id) +
                           " names a missing node; not drawn");
        return;
    }
    // The first corner becomes the local origin and sets the height of the whole chunk, which is
    // level whatever the heights of its other nodes.
    const Vector3 first = corners[0];
    std::vector<Vector2> border;
    for (Vector3 p : corners) border.push_back({p.x - first.x, p.z - first.z});
    Object* o = Object::Create("Chunk " + std::to_string(chunk.id), &roads);
    // The prism grows upward from its origin, so it starts 0.22 m below the node to put its top
    // 0.03 m above.
    o->transform().SetLocalPosition(first + Vector3{0, kChunkLiftMetres - kChunkThickness, 0});
    AddRenderer(*o, Prism(border, kChunkThickness), kChunkColor);
    auto* c = o->AddComponent<SiteCollider>();
    c->shape = SiteCollider::Shape::Footprint;
    // The border may be moved away only now, after the mesh was made from it.
    c->footprint = std::move(border);
    c->height = kChunkThickness;
    c->walkable = true;
}

void BuildRoads(Object& root, const SiteData& site) {
    Object* roads = Object::Create("Roads", &root);
    for (size_t i = 0; i < site.edges.size(); ++i) BuildEdge(*roads, site, i);

    // A junction is as wide as the widest road that meets there.
    std::map<std::string, float> junctions;
    // A key seen for the first time starts at 0, so the maximum works without a special case.
    // Roads with areaWidth 2 and 3.5 meeting at a node leave 3.5, which becomes the disc's radius.
    for (const auto& e : site.edges)
        for (const std::string& key : {e.point1, e.point2})
            junctions[key] = std::max(junctions[key], e.areaWidth);
    for (const auto& node : site.nodes) {
        auto it = junctions.find(node.key);
        // Nodes that no edge names get no disc.
        if (it == junctions.end()) continue;
        Object* o = Object::Create("Junction " + node.key, roads);
        // Lowering the disc's middle by half its thickness leaves its top at the junction lift,
        // 0.01 m under the roads.
        o->transform().SetLocalPosition(
            node.position + Vector3{0, kJunctionLiftMetres - kJunctionThickness / 2, 0});
        AddRenderer(*o, Disc(it->second, kJunctionThickness), kRoadColor);
    }

    for (const auto& chunk : site.chunks) BuildChunk(*roads, site, chunk);
}

// The area centroid of a simple polygon (the corner average for a degenerate one).
Vector2 Centroid(const std::vector<Vector2>& p) {
    // Here a is twice the signed area, so the usual divisor of six areas becomes 3 * a. The square
    // from (0, 0) to (2, 2) gives a = 8 and cx = 24, hence x = 1. Clockwise corners flip the sign
    // of all three sums, and the quotient stays the same.
    double a = 0, cx = 0, cz = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 u = p[i], v = p[(i + 1) % p.size()];
        double cross = double(u.x) * v.y - double(v.x) * u.y;
        a += cross;
        cx += (u.x + v.x) * cross;
        cz += (u.y + v.y) * cross;
    }
    // Corners on one line enclose no area, and the division below would fail.
    if (std::abs(a) < 1e-9) {
        Vector2 sum;
        for (Vector2 q : p) sum += q;
        return sum / static_cast<float>(p.size());
    }
    return {static_cast<float>(cx / (3 * a)), static_cast<float>(cz / (3 * a))};
}

void BuildFloors(Object& building, const SiteData::Building& b, const std::vector<Vector2>& local) {
    Object* floors = Object::Create("Floors", &building);
    std::vector<Vector2> inset, outset;
    for (Vector2 p : local) {
        // Scaling the corners moves them toward or away from the origin, so local must already be
        // centred on the centroid.
        inset.push_back(p * kFloorInsetScale);
        outset.push_back(p * kHighlightScale);
    }
    const Color floorColor = Color::Lerp(b.color, Color::White(), 0.35f);
    float base = 0;
    for (const auto& f : b.floors) {
        Object* o = Object::Create(f.floorId, floors);
        // base is the sum of the floors below. With heights 4 and 3, the second floor starts at 4
        // while the first one's prism ends at 3.8, leaving the gap.
        o->transform().SetLocalPosition({0, base, 0});
        // The floors stand under the building's roof: rain and snow stay off.
        AddRenderer(*o, Prism(inset, f.height - kFloorGapMetres), floorColor)->sheltered = true;
        // As a child of the floor it starts at the same base, but it takes the full height so that
        // it also covers the gap.
        Object* highlight = Object::Create("Highlight", o);
        auto* r = AddRenderer(*highlight, Prism(outset, f.height), kHighlightColor);
        r->sheltered = true;
        r->material.emissiveColor = kHighlightGlow;
        highlight->SetActive(false);
        base += f.height;
    }
}

void BuildBuilding(Object& parent, const SiteData& site, const SiteData::Building& b) {
    const Vector2 c = Centroid(b.footprint);
    std::vector<Vector2> local;
    for (Vector2 p : b.footprint) local.push_back(p - c);
    const float height = b.height();

    Object* o = Object::Create(b.buildingId, &parent);
    o->transform().SetLocalPosition({c.x, site.ground.height, c.y});
    // Holds the unscaled outline at full height. Unlike the flat pieces, it does not set walkable.
    auto* collider = o->AddComponent<SiteCollider>();
    collider->shape = SiteCollider::Shape::Footprint;
    collider->footprint = local;
    collider->height = height;

    // One mesh serves both views; the exterior and interior renderers share it and differ only in
    // colour.
    MeshPtr shell = Prism(local, height);
    AddRenderer(*Object::Create("Exterior", o), shell, b.color);
    if (b.supportInteriorView) {
        Object* interior = Object::Create("Interior", o);
        AddRenderer(*interior, shell, b.color.WithAlpha(kInteriorAlpha));
        interior->SetActive(false);
    }
    BuildFloors(*o, b, local);
}

}  // namespace

void BuildSiteGeometry(Object& root, const SiteData& site) {
    BuildGround(root, site.ground);
    BuildRoads(root, site);
    // BuildSiteColliders looks this object up by name, and the buildings in it by their ids.
    Object* buildings = Object::Create("Buildings", &root);
    for (const auto& b : site.buildings) BuildBuilding(*buildings, site, b);
}

}  // namespace Velmara3D::World
