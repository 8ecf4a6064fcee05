// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/CollectSceneDraws.h"
#include "engine/render/Decal.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;
using namespace engine::render;

namespace {

struct RenderScene : ::testing::Test {
    Runtime rt;
    MeshCache meshes{"/nonexistent"};
    Camera* AddCamera(const char* name, int depth, Vector3 pos = {0, 0, -10}) {
        Object* o = Object::Create(name);
        o->transform().SetPosition(pos);
        auto* c = o->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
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
    EXPECT_EQ(cams[0].opaque.size(), 1u);
    ASSERT_EQ(cams[0].transparent.size(), 3u);
    EXPECT_GT(cams[0].transparent[0].viewDepth, cams[0].transparent[1].viewDepth);
    EXPECT_GT(cams[0].transparent[1].viewDepth, cams[0].transparent[2].viewDepth);
    EXPECT_NEAR(cams[0].transparent[0].viewDepth, 30, 1e-4);
    EXPECT_EQ(log.Count("meshes/none.obj"), 1);
    CollectSceneDraws(rt, 100, 100, meshes);
    EXPECT_EQ(log.Count("meshes/none.obj"), 1) << "a missing mesh is reported once";
}

TEST_F(RenderScene, LinesInLocalSpaceFollowTheirObjectAndDecalsFade) {
    AddCamera("Cam", 0);
    Object* lo = Object::Create("Line");
    lo->transform().SetPosition({100, 0, 0});
    auto* line = lo->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->SetPositions({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    line->width = 2;
    auto* single = Object::Create("Dot")->AddComponent<LineRenderer>();
    single->SetPositions({{0, 0, 0}});
    auto* visible = Object::Create("Sticker")->AddComponent<Decal>();
    visible->SetFadeFactor(0.5f);
    visible->color.a = 0.8f;
    Object::Create("Gone")->AddComponent<Decal>()->SetFadeFactor(0);

    auto cams = CollectSceneDraws(rt, 100, 100, meshes);
    ASSERT_EQ(cams[0].lines.size(), 1u);
    const auto& tris = cams[0].lines[0].triangles;
    ASSERT_EQ(tris.size(), 12u);  // two segments, two triangles each
    for (Vector3 p : tris) {
        EXPECT_NEAR(p.x, 100, 1.0001f);  // half the width either side of the moved line
    }
    ASSERT_EQ(cams[0].decals.size(), 1u);
    EXPECT_NEAR(cams[0].decals[0].color.a, 0.4f, 1e-5);
}

TEST(RenderAntialiasing, ModesMapToWhatTheContextOffers) {
    struct Case {
        AntialiasingMode mode;
        int max, samples;
    };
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
        SCOPED_TRACE(static_cast<int>(c.mode) * 100 + c.max);
        EXPECT_EQ(SamplesForAntialiasing(c.mode, c.max), c.samples);
    }
}

TEST_F(RenderScene, MeshFilesAreReadOnceAndSharedByEveryRendererThatNamesThem) {
    auto dir =
        std::filesystem::temp_directory_path() / ("velmara-meshes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "meshes");
    {
        std::ofstream f(dir / "meshes" / "bench.obj");
        f << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    }
    MeshCache files(dir);
    AddCamera("Cam", 0);
    AddBox("A", {0, 0, 0})->meshId = "meshes/bench.obj";
    AddBox("B", {1, 0, 0})->meshId = "meshes/bench.obj";
    auto cams = CollectSceneDraws(rt, 100, 100, files);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(cams[0].opaque.size(), 2u);
    EXPECT_EQ(cams[0].opaque[0].mesh->triangleCount(), 1u);
    EXPECT_EQ(cams[0].opaque[0].mesh, cams[0].opaque[1].mesh);
}
