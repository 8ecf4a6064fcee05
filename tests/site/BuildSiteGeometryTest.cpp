// SPDX-License-Identifier: MIT
// The object tree built from the shipped site: counts, names, the states the
// inspection mode switches later, and where the pieces stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "src/world/site/BuildSiteGeometry.h"
#include "src/world/site/CreateSite.h"
#include "src/world/site/SiteCollider.h"
#include "src/world/site/SiteRoot.h"

namespace Velmara3D::World {
namespace {

using engine::Vector2;
using engine::Vector3;

using engine::Object;
using engine::render::MeshRenderer;

// Builds the shipped site anew for each test and keeps the records it was built from, so that the
// expected counts, names and sizes come from the data and not from fixed numbers. Editing the site
// file therefore needs no change here.
class BuildSiteGeometryTest : public testing::Test {
  protected:
    void SetUp() override {
        root = CreateSite(nullptr, std::string(VELMARA_SOURCE_DIR) + "/" + kSiteAssetPath);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests may
        // use root without checking it again.
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->GetComponent<SiteRoot>(), nullptr);
        site = root->GetComponent<SiteRoot>()->data;
    }

    // Extent of a renderer's mesh along one local axis.
    static float Extent(const MeshRenderer& r, float Vector3::*axis) {
        // The bounds start inverted, so the first vertex sets both. The result is in the mesh's
        // own space: the object's position, rotation and scale do not enter into it.
        float lo = 1e9f, hi = -1e9f;
        for (const Vector3& p : r.mesh->positions) {
            lo = std::min(lo, p.*axis);
            hi = std::max(hi, p.*axis);
        }
        return hi - lo;
    }

    engine::Runtime rt;
    SiteData site;
    Object* root = nullptr;
};

TEST_F(BuildSiteGeometryTest, BuildsGroundRoadsAndBuildingsByName) {
    EXPECT_EQ(root->name(), "Site");
    EXPECT_EQ(rt.FindObject("Site"), root);
    ASSERT_EQ(root->childCount(), 3u);
    EXPECT_EQ(root->GetChild(0)->name(), "Ground");
    EXPECT_EQ(root->GetChild(1)->name(), "Roads");
    EXPECT_EQ(root->GetChild(2)->name(), "Buildings");

    // Edges share end nodes, and a set counts each once: edges a-b and b-c give three junctions,
    // not four. A node that no edge uses adds none to the expected count.
    std::set<std::string> junctionKeys;
    for (const auto& e : site.edges) junctionKeys.insert({e.point1, e.point2});
    Object* roads = root->Find("Roads");
    // Roads, junctions and chunks are direct children of the same object, so their numbers add up;
    // an extra or missing piece of one kind shows here.
    EXPECT_EQ(roads->childCount(), site.edges.size() + junctionKeys.size() + site.chunks.size());
    EXPECT_NE(roads->Find("Road 0 (" + site.edges[0].point1 + ", " + site.edges[0].point2 + ")"),
              nullptr);
    EXPECT_NE(roads->Find("Junction " + site.edges[0].point1), nullptr);
    EXPECT_NE(roads->Find("Chunk " + std::to_string(site.chunks[0].id)), nullptr);

    Object* buildings = root->Find("Buildings");
    ASSERT_EQ(buildings->childCount(), site.buildings.size());
    for (const auto& b : site.buildings) {
        SCOPED_TRACE(b.buildingId);
        Object* o = buildings->Find(b.buildingId);
        ASSERT_NE(o, nullptr);
        EXPECT_NE(o->Find("Exterior"), nullptr);
        Object* floors = o->Find("Floors");
        ASSERT_NE(floors, nullptr);
        // Fatal, because the loop below reads the child at each floor's index. It also ties the
        // order of the children to the order of the floor records.
        ASSERT_EQ(floors->childCount(), b.floors.size());
        for (size_t k = 0; k < b.floors.size(); ++k)
            EXPECT_EQ(floors->GetChild(k)->name(), b.floors[k].floorId);
        // Works in both directions: an interior must exist where the building supports the view,
        // and must not exist where it does not.
        EXPECT_EQ(o->Find("Interior") != nullptr, b.supportInteriorView);
    }
    // Every drawn piece has a mesh.
    for (auto* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
        SCOPED_TRACE(r->object().name());
        ASSERT_TRUE(r->mesh);
        EXPECT_TRUE(r->mesh->IsValid());
        EXPECT_GT(r->mesh->triangleCount(), 0u);
    }
}

TEST_F(BuildSiteGeometryTest, StartsInTheOutsideView) {
    for (const auto& b : site.buildings) {
        SCOPED_TRACE(b.buildingId);
        Object* o = root->Find("Buildings/" + b.buildingId);
        EXPECT_TRUE(o->Find("Exterior")->activeInHierarchy());
        // Buildings without an interior view have no such child, so its absence is no failure
        // here; the test above checks when it must exist.
        if (Object* interior = o->Find("Interior")) {
            // Tests the interior's own switch, which is what has to be off at the start. Its
            // material is already transparent while it is hidden.
            EXPECT_FALSE(interior->activeSelf());
            EXPECT_TRUE(interior->GetComponent<MeshRenderer>()->material.transparent());
        }
        for (const auto& f : b.floors) {
            Object* floor = o->Find("Floors/" + f.floorId);
            EXPECT_TRUE(floor->activeInHierarchy());
            EXPECT_FALSE(floor->Find("Highlight")->activeSelf());
        }
    }
}

TEST_F(BuildSiteGeometryTest, RoadsLieAlongTheirEdgesWithTheirWidth) {
    for (size_t i = 0; i < site.edges.size(); ++i) {
        const auto& e = site.edges[i];
        SCOPED_TRACE(e.point1 + "-" + e.point2);
        // Relies on the roads being added first and in edge order, before junctions and chunks, so
        // that child i belongs to edge i.
        Object* o = root->Find("Roads")->GetChild(i);
        Vector3 a = site.FindNode(e.point1)->position, b = site.FindNode(e.point2)->position;
        auto* r = o->GetComponent<MeshRenderer>();
        // areaWidth is measured from the middle line to one side: a value of 3 gives a road 6
        // wide.
        EXPECT_NEAR(Extent(*r, &Vector3::x), 2 * e.areaWidth, 1e-3f);
        EXPECT_NEAR(Extent(*r, &Vector3::z), Vector3::Distance(a, b), 1e-3f);
        // The quad's far end, in the world, is the far node raised a little.
        Vector3 end = o->transform().TransformPoint({0, 0, Vector3::Distance(a, b) / 2});
        // The mesh is centred on its object and runs along local z. For nodes 20 apart, the local
        // point (0, 0, 10) must land on the second node, which checks position and rotation
        // together. Only the lift separates the road from the node's height.
        EXPECT_NEAR(Vector3::Distance(end, b + Vector3{0, kRoadLiftMetres, 0}), 0, 1e-2f);
        auto* c = o->GetComponent<SiteCollider>();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->walkable);
        EXPECT_NEAR(c->size.x, 2 * e.areaWidth, 1e-4f);
    }
}

TEST_F(BuildSiteGeometryTest, BuildingsStandOnTheirFootprintsWithStackedFloors) {
    Object* ground = root->Find("Ground");
    auto* groundCollider = ground->GetComponent<SiteCollider>();
    ASSERT_NE(groundCollider, nullptr);
    EXPECT_TRUE(groundCollider->walkable);
    // The collider's top face is its centre plus half its height, moved by the object's position.
    // It has to lie at the ground height of the file.
    EXPECT_NEAR(
        ground->transform().position().y + groundCollider->center.y + groundCollider->size.y / 2,
        site.ground.height, 1e-4f);

    for (const auto& b : site.buildings) {
        SCOPED_TRACE(b.buildingId);
        Object* o = root->Find("Buildings/" + b.buildingId);
        auto* c = o->GetComponent<SiteCollider>();
        ASSERT_NE(c, nullptr);
        // Buildings collide by their outline and not by a box, and cannot be walked on, unlike
        // ground and roads.
        EXPECT_EQ(c->shape, SiteCollider::Shape::Footprint);
        EXPECT_FALSE(c->walkable);
        EXPECT_NEAR(c->height, b.height(), 1e-4f);
        ASSERT_EQ(c->footprint.size(), b.footprint.size());
        // The collider's corners, placed by the building's transform, are the file's corners.
        for (size_t k = 0; k < b.footprint.size(); ++k) {
            // Footprints are flat: the second coordinate of a corner is z in the world, which is
            // why y goes into the third place here and is compared with w.z below.
            Vector3 w = o->transform().TransformPoint({c->footprint[k].x, 0, c->footprint[k].y});
            EXPECT_NEAR(w.x, b.footprint[k].x, 1e-3f);
            EXPECT_NEAR(w.z, b.footprint[k].y, 1e-3f);
        }
        EXPECT_NEAR(Extent(*o->Find("Exterior")->GetComponent<MeshRenderer>(), &Vector3::y),
                    b.height(), 1e-3f);
        // Running height of the floors below. With two floors of height 3, the first stands at 0
        // and the second at 3.
        float base = 0;
        for (const auto& f : b.floors) {
            Object* floor = o->Find("Floors/" + f.floorId);
            EXPECT_NEAR(floor->transform().localPosition().y, base, 1e-4f);
            // The mesh is shorter than the floor by the gap, while the next floor still starts a
            // full height up, so the gap appears between floors and does not add to the building.
            EXPECT_NEAR(Extent(*floor->GetComponent<MeshRenderer>(), &Vector3::y),
                        f.height - kFloorGapMetres, 1e-3f);
            base += f.height;
        }
    }
}

TEST(CreateSite, LogsARefusedFileAndCreatesNothing) {
    engine::Runtime rt;
    // Must be alive before CreateSite runs, or the line would not be caught.
    engine::ScopedLogCapture log;
    auto path = std::string(VELMARA_BINARY_DIR) + "/no-such-site.json";
    EXPECT_EQ(CreateSite(nullptr, path), nullptr);
    EXPECT_EQ(log.Count("Site not loaded: " + path + ": cannot be read"), 1);
    // A refusal leaves no half-built root behind in the runtime.
    EXPECT_EQ(rt.FindObject("Site"), nullptr);
}

// Records made in code skip LoadSiteData's checks; a road or chunk that names
// a missing node is left out with a log line instead of crashing the build.
TEST(BuildSiteGeometry, LeavesOutRoadsWhoseNodesAreMissing) {
    engine::Runtime rt;
    SiteData site;
    site.ground = {{-10, -10}, {10, 10}};
    site.nodes = {{"a", "", {0, 0, 0}}, {"b", "", {5, 0, 0}}};
    // The first edge is sound and the second is not, so the test sees that one bad record does not
    // stop the others from being built.
    site.edges = {{"a", "b", "", 2}, {"a", "gone", "", 2}};
    site.chunks = {{7, "", {"a", "b", "gone"}}};
    engine::ScopedLogCapture log;
    // The root is made by hand, since BuildSiteGeometry only fills an object it is given; creating
    // it is otherwise CreateSite's part.
    Object* root = Object::Create("Site");
    BuildSiteGeometry(*root, site);
    // A road is reported by its index in the edge list, a chunk by its id: the chunk is 7 here
    // although it is the first one.
    EXPECT_EQ(log.Count("Site: road 1 names a missing node; not drawn"), 1);
    EXPECT_EQ(log.Count("Site: chunk 7 names a missing node; not drawn"), 1);
    Object* roads = root->Find("Roads");
    EXPECT_NE(roads->Find("Road 0 (a, b)"), nullptr);
    EXPECT_EQ(roads->Find("Road 1 (a, gone)"), nullptr);
    // The whole chunk is dropped even though two of its three nodes exist.
    EXPECT_EQ(roads->Find("Chunk 7"), nullptr);
    // Junctions only under nodes that exist.
    EXPECT_NE(roads->Find("Junction a"), nullptr);
    // The refused edge names this node, but an edge's mention alone does not make a junction.
    EXPECT_EQ(roads->Find("Junction gone"), nullptr);
}

}  // namespace
}  // namespace Velmara3D::World
