// SPDX-License-Identifier: MIT
#include "src/world/roads/SiteRoadNet.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "src/world/roads/NavigationMeshPathFinder.h"
#include "src/world/roads/RoadNetChunk.h"
#include "src/world/roads/RoadNetEdge.h"
#include "src/world/roads/RoadNetManager.h"
#include "src/world/roads/RoadNetNode.h"
#include "src/world/site/BuildSiteColliders.h"
#include "src/world/site/SiteCollider.h"
#include "src/world/site/SiteRoot.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

using engine::Object;
using engine::Vector2;
using engine::Vector3;
using World::SiteData;

namespace {

// Fountain basins block a little above their rim, so nobody is routed over water.
constexpr float kWaterClearanceMetres = 0.5f;
// The corners lie on the basin's circle, so the sides run slightly inside it: for a radius of 5
// the middle of a side is about 4.90 from the centre.
constexpr int kBasinSides = 16;

}  // namespace

// Turns the site's road data into scene objects below one net object. Nodes are created first
// because edges and chunks refer to them by key. Edges and chunks that name an unknown node are
// logged and skipped, so one bad record does not stop the rest. Node and edge ids are not set
// here; they come from RoadNetManager::Initialize, which also renames the objects.
Object* BuildRoadNet(Object* parent, const SiteData& site) {
    Object* net = Object::Create(kRoadNetObjectName, parent);
    auto* manager = net->AddComponent<RoadNetManager>();
    auto* finder = net->AddComponent<NavigationMeshPathFinder>();
    finder->navigationMeshAgent = Object::Create(kNavigationAgentObjectName, net);
    manager->navigationMeshPathFinder = finder;

    std::map<std::string, RoadNetNode*, std::less<>> byKey;
    for (const SiteData::RoadNode& n : site.nodes) {
        Object* o = Object::Create("Road Net Node " + n.key, net);
        o->transform().SetPosition(n.position);
        auto* node = o->AddComponent<RoadNetNode>();
        node->nodeName = n.nodeName;
        node->pointRadius = n.pointRadius;
        node->upTolerance = n.upTolerance;
        node->downTolerance = n.downTolerance;
        // When a key occurs twice, both node objects exist but edges and chunks attach to the
        // later one.
        byKey[n.key] = node;
    }
    auto find = [&](const std::string& key) -> RoadNetNode* {
        auto it = byKey.find(key);
        return it == byKey.end() ? nullptr : it->second;
    };
    for (size_t i = 0; i < site.edges.size(); ++i) {
        const SiteData::RoadEdge& e = site.edges[i];
        RoadNetNode *a = find(e.point1), *b = find(e.point2);
        if (!a || !b) {
            // The number is the road's index in the site data, which can differ from the edge id
            // given by the build, since skipped and temporary roads get no lasting id.
            engine::Log::Error("Road net: road " + std::to_string(i) + " names a missing node; left out");
            continue;
        }
        Object* o = Object::Create("Road Net Edge " + e.point1 + " - " + e.point2 +
                                       (e.temporary ? "[Temp]" : ""),
                                   net);
        o->transform().SetPosition((a->PointPosition() + b->PointPosition()) / 2);
        auto* edge = o->AddComponent<RoadNetEdge>();
        edge->point1 = a;
        edge->point2 = b;
        edge->edgeName = e.edgeName;
        edge->areaWidth = e.areaWidth;
        edge->upTolerance = e.upTolerance;
        edge->downTolerance = e.downTolerance;
        edge->temporary = e.temporary;
        // Read back from the transform, so the first RoadNetEdge::Update sees no movement unless
        // an end has moved since.
        edge->_lastCenterPosition = o->transform().position();
    }
    for (const SiteData::RoadChunk& c : site.chunks) {
        std::vector<RoadNetNode*> border;
        for (const std::string& key : c.roadNetNodes)
            if (RoadNetNode* n = find(key)) border.push_back(n);
        // Unknown keys were dropped above, so a shorter list reveals them. Four keys with one
        // unknown leave three nodes, which would otherwise pass as a triangle of the wrong shape.
        // Fewer than three nodes enclose no area.
        if (border.size() != c.roadNetNodes.size() || border.size() < 3) {
            engine::Log::Error("Road net: chunk " + std::to_string(c.id) + " names a missing node; left out");
            continue;
        }
        Object* o = Object::Create("Road Net Chunk " + std::to_string(c.id), net);
        o->transform().SetPosition(border[0]->PointPosition());
        auto* chunk = o->AddComponent<RoadNetChunk>();
        chunk->id = c.id;
        chunk->chunkName = c.chunkName;
        // The move empties `border`, so its first node has to be read for the position before
        // this.
        chunk->roadNetNodes = std::move(border);
        chunk->upTolerance = c.upTolerance;
        chunk->downTolerance = c.downTolerance;
        // The order of the site data becomes the order in which GetOnRoadPosition tries chunks, so
        // the earlier of two overlapping chunks wins.
        manager->chunks.push_back(chunk);
    }
    return net;
}

namespace {

// Applies rotation, then position; the object's scale takes no part, so collider sizes have to be
// in world units.
Vector3 ToWorld(const Object& o, Vector3 local) {
    return o.transform().position() + o.transform().rotation() * local;
}

// Adds only the top face of the solid, as that is where one walks; sides and underside are left
// out.
void AddWalkable(engine::nav::NavGeometry& g, const World::SiteCollider& s) {
    const Object& o = s.object();
    if (s.shape == World::SiteCollider::Shape::Box) {
        const Vector3 h = s.size / 2;
        const float top = s.center.y + h.y;
        Vector3 c[4];
        const float xs[4] = {-1, 1, 1, -1}, zs[4] = {-1, -1, 1, 1};
        // The corners run round the rectangle, so 0-1-2 and 0-2-3 share the diagonal 0-2 and cover
        // it without overlap.
        for (int i = 0; i < 4; ++i) c[i] = ToWorld(o, {s.center.x + xs[i] * h.x, top, s.center.z + zs[i] * h.z});
        g.AddTriangle(c[0], c[1], c[2], true);
        g.AddTriangle(c[0], c[2], c[3], true);
        return;
    }
    if (s.footprint.size() < 3) return;
    const float top = s.baseY + s.height;
    // The mean of the corners is the hub of a fan with one triangle per side. The fan matches the
    // footprint when the whole outline is visible from the hub, as it is for any convex shape.
    Vector2 mid{};
    for (Vector2 p : s.footprint) mid = mid + p;
    mid = mid / static_cast<float>(s.footprint.size());
    const Vector3 centre = ToWorld(o, {mid.x, top, mid.y});
    for (size_t i = 0; i < s.footprint.size(); ++i) {
        // The modulo closes the outline: with 5 corners, the last side joins corner 4 to corner 0.
        const Vector2 a = s.footprint[i], b = s.footprint[(i + 1) % s.footprint.size()];
        g.AddTriangle(centre, ToWorld(o, {a.x, top, a.y}), ToWorld(o, {b.x, top, b.y}), true);
    }
}

// Describes the solid as an upright prism: its outline in world x and z, plus a lowest and highest
// y. The rotation goes into the outline only, so the heights fit objects turned about the vertical
// axis and not tilted ones.
void AddObstacle(engine::nav::NavGeometry& g, const World::SiteCollider& s) {
    const Object& o = s.object();
    std::vector<Vector2> corners;
    float minY = 0, maxY = 0;
    if (s.shape == World::SiteCollider::Shape::Box) {
        const Vector3 h = s.size / 2;
        for (Vector3 l : {Vector3{-h.x, 0, -h.z}, Vector3{h.x, 0, -h.z}, Vector3{h.x, 0, h.z}, Vector3{-h.x, 0, h.z}}) {
            const Vector3 w = ToWorld(o, s.center + l);
            corners.push_back({w.x, w.z});
        }
        // A world centre at 3 with size.y of 4 gives 1 to 5.
        minY = ToWorld(o, s.center).y - h.y;
        maxY = minY + s.size.y;
    } else {
        for (Vector2 p : s.footprint) {
            const Vector3 w = ToWorld(o, {p.x, s.baseY, p.y});
            corners.push_back({w.x, w.z});
        }
        // An empty local point maps to the object's own position, to which the local base height
        // is added.
        minY = ToWorld(o, {}).y + s.baseY;
        maxY = minY + s.height;
    }
    // Reach a little below the base, so the ground the solid stands on is cleared too.
    g.AddObstaclePrism(corners, minY - 1, maxY);
}

}  // namespace

// Collects the input for the navigation mesh: each collider below the site root becomes either
// walkable surface or obstacle, according to its flag. Fountain basins are added from the
// SiteRoot's data, so without that component they are left out.
engine::nav::NavGeometry SiteNavGeometry(const Object& siteRoot) {
    engine::nav::NavGeometry g;
    for (const World::SiteCollider* s : siteRoot.GetComponentsInChildren<World::SiteCollider>(true)) {
        if (s->walkable)
            AddWalkable(g, *s);
        else
            AddObstacle(g, *s);
    }
    if (const auto* root = siteRoot.GetComponent<World::SiteRoot>()) {
        for (const SiteData::Fountain& f : root->data.fountains) {
            std::vector<Vector2> circle;
            for (int i = 0; i < kBasinSides; ++i) {
                const float a = 2 * engine::Mathf::PI * static_cast<float>(i) / kBasinSides;
                // Step 4 of 16 is a quarter turn, which puts the corner at +radius on z. The
                // position is used as world coordinates, without the ToWorld step the colliders go
                // through.
                circle.push_back({f.position.x + f.radius * std::cos(a), f.position.z + f.radius * std::sin(a)});
            }
            g.AddObstaclePrism(circle, f.position.y - 1,
                               f.position.y + World::kFountainBasinHeightMetres + kWaterClearanceMetres);
        }
    }
    return g;
}

}  // namespace Velmara3D::Functions::Navigation::RoadSystem
