// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/CollectSceneDraws.h"
#include "engine/render/Decal.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"

using namespace engine;
using namespace engine::render;

namespace {

// Checks what CollectSceneDraws gathers for each camera: opaque and transparent meshes, lines,
// decals with the meshes they touch, and particle quads. Tests place objects in the fixture's
// runtime, collect once or more, and inspect the returned lists, with no graphics context
// involved. The mesh cache points at a folder that does not exist, so a mesh id fails to load
// unless a test brings its own cache. The antialiasing table stands apart and needs no scene.
struct RenderScene : ::testing::Test {
    Runtime rt;
    MeshCache meshes{"/nonexistent"};
    // At the default position the camera looks along +z from z = -10, so an object's view depth is
    // its z plus 10.
    Camera* AddCamera(const char* name, int depth, Vector3 pos = {0, 0, -10}) {
        Object* o = Object::Create(name);
        o->transform().SetPosition(pos);
        auto* c = o->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
    // The alpha picks the list: 1 goes to the opaque draws, values between 0 and 1 to the
    // transparent ones, and 0 drops the box.
    MeshRenderer* AddBox(const char* name, Vector3 pos, float alpha = 1) {
        Object* o = Object::Create(name);
        o->transform().SetPosition(pos);
        auto* r = o->AddComponent<MeshRenderer>();
        r->material.color.a = alpha;
        return r;
    }
};

}  // namespace

TEST_F(RenderScene, ActiveCamerasDrawInDepthOrderAndTheLastIsMain) {
    Camera* high = AddCamera("High", 5);
    Camera* low = AddCamera("Low", -1);
    // The two cameras left out have the highest depths, so either would become the main one if it
    // were counted.
    Camera* off = AddCamera("Off", 9);
    off->SetEnabled(false);
    Camera* hidden = AddCamera("Hidden", 10);
    hidden->object().SetActive(false);
    auto order = ActiveCamerasInDrawOrder(rt);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], low);
    EXPECT_EQ(order[1], high);
    EXPECT_EQ(MainCamera(rt), high);
    EXPECT_EQ(CollectSceneDraws(rt, 1280, 720, meshes).size(), 2u);
    EXPECT_NEAR(high->aspect(), 1280.0f / 720.0f, 1e-5);
}

TEST_F(RenderScene, HiddenRenderersAreSkippedAndTransparentOnesSortBackToFront) {
    AddCamera("Cam", 0);
    AddBox("Opaque", {0, 0, 0});
    // Created in the order near, far, mid, with view depths 11, 30 and 15. The draws must come out
    // as 30, 15, 11, so that nearer glass blends over what is behind it.
    AddBox("Near", {0, 0, 1}, 0.5f);
    AddBox("Far", {0, 0, 20}, 0.5f);
    AddBox("Mid", {0, 0, 5}, 0.5f);
    AddBox("Invisible", {0, 0, 3}, 0);
    AddBox("Disabled", {0, 0, 3})->SetEnabled(false);
    AddBox("Inactive", {0, 0, 3})->object().SetActive(false);
    auto missing = AddBox("MissingFile", {0, 0, 3});
    missing->meshId = "meshes/none.obj";
    ScopedLogCapture log;
    auto cams = CollectSceneDraws(rt, 100, 100, meshes);
    ASSERT_EQ(cams.size(), 1u);
    // A renderer whose mesh cannot be loaded is dropped, with no box in its place.
    EXPECT_EQ(cams[0].opaque.size(), 1u);
    ASSERT_EQ(cams[0].transparent.size(), 3u);
    EXPECT_GT(cams[0].transparent[0].viewDepth, cams[0].transparent[1].viewDepth);
    EXPECT_GT(cams[0].transparent[1].viewDepth, cams[0].transparent[2].viewDepth);
    EXPECT_NEAR(cams[0].transparent[0].viewDepth, 30, 1e-4);
    EXPECT_EQ(log.Count("meshes/none.obj"), 1);
    // The failed load is remembered by the cache or its caller, so a second frame adds no second
    // line to the log.
    CollectSceneDraws(rt, 100, 100, meshes);
    EXPECT_EQ(log.Count("meshes/none.obj"), 1) << "a missing mesh is reported once";
}

TEST_F(RenderScene, LinesInLocalSpaceFollowTheirObjectAndDecalsFade) {
    AddCamera("Cam", 0);
    Object* lo = Object::Create("Line");
    lo->transform().SetPosition({100, 0, 0});
    auto* line = lo->AddComponent<LineRenderer>();
    // The points are now relative to the object at x = 100. Read as world positions they would lie
    // around x = 0.
    line->useWorldSpace = false;
    line->SetPositions({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    line->width = 2;
    // One point makes no segment, so this line yields no draw at all.
    auto* single = Object::Create("Dot")->AddComponent<LineRenderer>();
    single->SetPositions({{0, 0, 0}});
    auto* visible = Object::Create("Sticker")->AddComponent<Decal>();
    visible->SetFadeFactor(0.5f);
    visible->color.a = 0.8f;
    // A decal faded to 0 is left out rather than drawn fully transparent.
    Object::Create("Gone")->AddComponent<Decal>()->SetFadeFactor(0);

    auto cams = CollectSceneDraws(rt, 100, 100, meshes);
    ASSERT_EQ(cams[0].lines.size(), 1u);
    const auto& tris = cams[0].lines[0].triangles;
    ASSERT_EQ(tris.size(), 12u);  // two segments, two triangles each
    for (Vector3 p : tris) {
        EXPECT_NEAR(p.x, 100, 1.0001f);  // half the width either side of the moved line
    }
    ASSERT_EQ(cams[0].decals.size(), 1u);
    // Fade multiplies the colour's own alpha: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(cams[0].decals[0].color.a, 0.4f, 1e-5);
}

TEST(RenderAntialiasing, ModesMapToWhatTheContextOffers) {
    struct Case {
        AntialiasingMode mode;
        int max, samples;
    };
    // The mode sets the wanted sample count and max caps it. A cap of 1 gives 0, not 1, since a
    // single sample smooths nothing.
    const Case cases[] = {
        {AntialiasingMode::None, 8, 0},
        {AntialiasingMode::FastApproximate, 8, 2},
        {AntialiasingMode::Temporal, 8, 4},
        {AntialiasingMode::SubpixelMorphological, 8, 4},
        {AntialiasingMode::SubpixelMorphological, 2, 2},
        {AntialiasingMode::FastApproximate, 1, 0},
        {AntialiasingMode::Temporal, 0, 0},
    };
    for (const Case& c : cases) {
        // Packs both inputs into one number: a mode of value 2 with a max of 8 traces as 208.
        SCOPED_TRACE(static_cast<int>(c.mode) * 100 + c.max);
        EXPECT_EQ(SamplesForAntialiasing(c.mode, c.max), c.samples);
    }
}

TEST_F(RenderScene, MeshFilesAreReadOnceAndSharedByEveryRendererThatNamesThem) {
    // The process id keeps test runs at the same time out of each other's folder.
    auto dir =
        std::filesystem::temp_directory_path() / ("velmara-meshes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "meshes");
    {
        // The inner scope closes the stream, so the text is on disk before the cache reads it.
        std::ofstream f(dir / "meshes" / "bench.obj");
        f << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    }
    MeshCache files(dir);
    AddCamera("Cam", 0);
    AddBox("A", {0, 0, 0})->meshId = "meshes/bench.obj";
    AddBox("B", {1, 0, 0})->meshId = "meshes/bench.obj";
    auto cams = CollectSceneDraws(rt, 100, 100, files);
    // Removed before the first ASSERT, which could leave the test early. The checks below then
    // rely on the mesh already held in memory.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(cams[0].opaque.size(), 2u);
    EXPECT_EQ(cams[0].opaque[0].mesh->triangleCount(), 1u);
    // Compares the meshes' identity, not their contents: two loads of the same file would fail
    // here.
    EXPECT_EQ(cams[0].opaque[0].mesh, cams[0].opaque[1].mesh);
}

TEST_F(RenderScene, ADecalProjectsOntoTheOpaqueDrawsItsBoxTouches) {
    AddCamera("Cam", 0, {0, 30, -30});
    // Under and Roof reach into the decal's box. FarAway misses it sideways, Above starts at y
    // 29.5, and Glass lies inside but is transparent and so is no receiver.
    AddBox("Under", {0, 0, 0});
    AddBox("Roof", {3, 9, 3});
    AddBox("FarAway", {40, 0, 0});
    AddBox("Above", {0, 30, 0});
    AddBox("Glass", {1, 0, 1}, 0.5f);
    Object* o = Object::Create("Snow");
    o->transform().SetPosition({0, 5, 0});
    // The quarter turn about x points the decal's forward axis down. Its depth then runs along y,
    // and its size covers x and z from -5 to 5.
    o->transform().SetEulerAngles({90, 0, 0});
    auto* d = o->AddComponent<Decal>();
    d->size = {10, 10};
    d->depth = 10;  // y 0..10: the top of "Under" at 0.5 and the roof's box reach in
    d->facingLimit = 0.5f;
    d->lit = true;

    auto cams = CollectSceneDraws(rt, 100, 100, meshes);
    ASSERT_EQ(cams[0].decals.size(), 1u);
    const DecalDraw& dd = cams[0].decals[0];
    EXPECT_NEAR(dd.direction.y, -1, 1e-5) << "turned to look down";
    EXPECT_EQ(dd.facingLimit, 0.5f);
    EXPECT_TRUE(dd.lit);
    std::vector<Vector3> hit;
    // Receivers are indices into the opaque list of the same camera and mean nothing with another
    // list. The last column of a model matrix holds the position.
    for (uint32_t i : dd.receivers) {
        const Matrix4& m = cams[0].opaque.at(i).model;
        hit.push_back({m.at(0, 3), m.at(1, 3), m.at(2, 3)});
    }
    ASSERT_EQ(hit.size(), 2u) << "only opaque draws inside the box";
    // The sum of the heights, 0 + 9, leaves the order of the receivers open.
    EXPECT_EQ(hit[0].y + hit[1].y, 9) << "the box under it and the roof";
    // A point on the roof's top maps inside the unit box; one beside it does not.
    Vector3 inside = dd.worldToDecal.MultiplyPoint({3, 9.5f, 3});
    // The point is 3 of 10 units off centre in x and z, so 0.3, and 4.5 of 10 in depth, so 0.45.
    // The point at x = 6 comes to 0.6 and is outside.
    EXPECT_LE(std::fabs(inside.x), 0.5f);
    EXPECT_LE(std::fabs(inside.y), 0.5f);
    EXPECT_LE(std::fabs(inside.z), 0.5f);
    EXPECT_GT(std::fabs(dd.worldToDecal.MultiplyPoint({6, 1, 0}).x), 0.5f);
}

// The weather's decals pass sheltered meshes by; other decals do not.
TEST_F(RenderScene, ADecalThatSkipsShelteredMeshesLeavesThemOutOfItsReceivers) {
    AddCamera("Cam", 0, {0, 30, -30});
    AddBox("Ground", {0, 0, 0});
    // Both boxes lie within the decal's box, so the flag is the one thing that can part them.
    AddBox("Floor", {3, 3, 3})->sheltered = true;
    Object* o = Object::Create("Snow");
    o->transform().SetPosition({0, 5, 0});
    o->transform().SetEulerAngles({90, 0, 0});
    auto* d = o->AddComponent<Decal>();
    d->size = {10, 10};
    d->depth = 10;
    for (bool skips : {false, true}) {
        SCOPED_TRACE(skips);
        d->skipsSheltered = skips;
        auto cams = CollectSceneDraws(rt, 100, 100, meshes);
        ASSERT_EQ(cams[0].decals.size(), 1u);
        EXPECT_EQ(cams[0].decals[0].skipsSheltered, skips);
        EXPECT_EQ(cams[0].decals[0].receivers.size(), skips ? 1u : 2u);
        for (uint32_t i : cams[0].decals[0].receivers)
            if (skips) EXPECT_FALSE(cams[0].opaque.at(i).sheltered);
    }
}

TEST_F(RenderScene, ParticlesOfEveryEmitterBecomeCameraFacingQuadsInOneList) {
    AddCamera("Cam", 0, {0, 0, -10});
    struct Case {
        const char* name;
        ParticleShape shape;
        Vector3 at;
    };
    for (Case c : {Case{"Flakes", ParticleShape::Flake, {0, 0, 0}},
                   Case{"Streaks", ParticleShape::Streak, {0, 0, 0}}}) {
        auto* e = Object::Create(c.name)->AddComponent<ParticleEmitter>();
        e->shape = c.shape;
        e->shapePosition = c.at;
        // With a shape of no size the particles start exactly at shapePosition, which keeps the
        // quads' bounds predictable.
        e->shapeSize = {0, 0, 0};
        e->velocity = {0, -10, 0};
        e->size = 0.5f;
        e->streakSeconds = 0.1f;
        // 30 per second over 0.1 s makes three particles.
        e->rate = 30;
        e->Simulate(0.1f);  // three particles each, released where they stand
    }
    auto* off = Object::Create("Off")->AddComponent<ParticleEmitter>();
    // Simulated before it is disabled, so particles it may hold are kept out by the disabling.
    off->Simulate(1);
    off->SetEnabled(false);

    auto cams = CollectSceneDraws(rt, 100, 100, meshes);
    const auto& v = cams[0].particles;
    ASSERT_EQ(v.size(), 2u * 3u * 6u) << "six corners per particle, the disabled emitter left out";
    for (size_t q = 0; q < v.size(); q += 6) {
        SCOPED_TRACE(q);
        // Each vertex carries its particle's shape, which lets flakes and streaks share one list.
        const bool streak = v[q].shape == 1;
        for (size_t k = 0; k < 6; ++k)
            EXPECT_NEAR(v[q + k].position.z, 0, 1e-4) << "in the plane facing the camera";
        // The bounds start inverted, so the first corner replaces them whatever its value.
        float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f;
        for (size_t k = 0; k < 6; ++k) {
            minY = std::min(minY, v[q + k].position.y);
            maxY = std::max(maxY, v[q + k].position.y);
            minX = std::min(minX, v[q + k].position.x);
            maxX = std::max(maxX, v[q + k].position.x);
        }
        if (streak) {
            // The length is speed times streakSeconds, 10 * 0.1 = 1, with the particle's size not
            // added. The size sets the width.
            EXPECT_NEAR(maxY - minY, 1, 1e-4) << "stretched back along its fall for 0.1 s";
            EXPECT_NEAR(maxX - minX, 0.5f, 1e-4);
        } else {
            EXPECT_NEAR(maxY - minY, 0.5f, 1e-4);
            EXPECT_NEAR(maxX - minX, 0.5f, 1e-4);
        }
    }
}
