// SPDX-License-Identifier: MIT
#pragma once
// A runtime with a road net built in code: nodes, edges and chunks added by
// the test, then numbered and linked by RoadNetManager::Initialize.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/world/roads/NavigationMeshPathFinder.h"
#include "src/world/roads/RoadNetChunk.h"
#include "src/world/roads/RoadNetEdge.h"
#include "src/world/roads/RoadNetManager.h"
#include "src/world/roads/RoadNetNode.h"

namespace Velmara3D::Functions::Navigation::RoadSystem::testing {

// Tests add their parts with the helpers and call Build last, because ids and neighbour links come
// from it. The runtime is the first member, so it is constructed before the net's objects and
// destroyed after the other members.
class RoadNetFixture : public ::testing::Test {
  protected:
    engine::Runtime rt;
    engine::Object* net = engine::Object::Create("Road Net");
    RoadNetManager* manager = net->AddComponent<RoadNetManager>();
    NavigationMeshPathFinder* finder = net->AddComponent<NavigationMeshPathFinder>();

    RoadNetFixture() { manager->navigationMeshPathFinder = finder; }

    // The node is only parented to the net here; the manager's node list is filled by Build, which
    // numbers nodes from 0 in creation order.
    RoadNetNode* Node(engine::Vector3 p, float radius = 2, float up = 2, float down = 1) {
        auto* o = engine::Object::Create("node", net);
        o->transform().SetPosition(p);
        auto* n = o->AddComponent<RoadNetNode>();
        n->pointRadius = radius;
        n->upTolerance = up;
        n->downTolerance = down;
        return n;
    }
    // Either end may be null: Build logs such an edge and drops it, so the returned pointer must
    // not be used afterwards.
    RoadNetEdge* Edge(RoadNetNode* a, RoadNetNode* b, float width = 2, float up = 2, float down = 1) {
        auto* e = engine::Object::Create("edge", net)->AddComponent<RoadNetEdge>();
        e->point1 = a;
        e->point2 = b;
        e->areaWidth = width;
        e->upTolerance = up;
        e->downTolerance = down;
        return e;
    }
    // Unlike nodes and edges, a chunk gets its id from the caller and is listed here. The border's
    // order forms the polygon.
    RoadNetChunk* Chunk(std::vector<RoadNetNode*> border, int id = 0, float up = 2, float down = 1) {
        auto* c = engine::Object::Create("chunk", net)->AddComponent<RoadNetChunk>();
        c->id = id;
        c->roadNetNodes = std::move(border);
        c->upTolerance = up;
        c->downTolerance = down;
        manager->chunks.push_back(c);
        return c;
    }
    void Build() { manager->Initialize(); }
};

// Keeps the order of the list, so a test can check numbering and order together.
inline std::vector<int> Ids(const std::vector<RoadNetNode*>& nodes) {
    std::vector<int> out;
    for (auto* n : nodes) out.push_back(n->id);
    return out;
}

}  // namespace Velmara3D::Functions::Navigation::RoadSystem::testing
