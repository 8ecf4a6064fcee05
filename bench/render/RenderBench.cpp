// SPDX-License-Identifier: MIT
// Frame time of a synthetic site-like scene at 1280x720 through the offscreen
// GL context (the main scene itself is in MainSceneBench.cpp): 600 frames,
// each timed from the start of the gathering to the end of the GPU work
// (glFinish), reported as the median and 99th percentile in milliseconds. A
// second benchmark times the gathering alone on the null backend (what every
// frame costs the main thread before the GPU). The frame benchmark runs once
// without and once with 4x multisampling.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <optional>
#include <vector>

#include "bench/render/FrameTiming.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/ExtrudeFootprint.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::render;
namespace Bench = Velmara3D::Bench;

namespace {

// Ground, 240 buildings from footprints, 60 posts, 12 route lines, 8
// stickers, and an interface of 40 images and 24 labels in two scripts.
void BuildScene(AntialiasingMode aa) {
    Object* cam = Object::Create("Camera");
    cam->transform().SetPosition({0, 60, -120});
    cam->transform().SetEulerAngles({25, 0, 0});
    cam->AddComponent<Camera>()->antialiasingMode = aa;

    auto* ground = Object::Create("Ground")->AddComponent<MeshRenderer>();
    ground->primitive = PrimitiveType::Plane;
    ground->transform().SetLocalScale({400, 1, 400});
    ground->SetColor(Color(0.35f, 0.5f, 0.3f));
    auto footprint = std::make_shared<const Mesh>(
        ExtrudeFootprint({{0, 0}, {8, 0}, {8, 4}, {4, 4}, {4, 8}, {0, 8}}, 1));
    for (int i = 0; i < 240; ++i) {
        auto* b = Object::Create("Building")->AddComponent<MeshRenderer>();
        b->mesh = footprint;
        b->transform().SetPosition({(i % 20) * 12.0f - 120, 0, (i / 20) * 14.0f - 40});
        b->transform().SetLocalScale({1, 4.0f + (i * 7) % 20, 1});
        b->SetColor(Color(0.6f + (i % 5) * 0.05f, 0.6f, 0.65f, i % 9 == 0 ? 0.6f : 1));
        if (i % 13 == 0) b->SetEmissiveColor(Color(0.3f, 0.25f, 0.1f));
    }
    for (int i = 0; i < 60; ++i) {
        auto* p = Object::Create("Post")->AddComponent<MeshRenderer>();
        p->primitive = PrimitiveType::Cylinder;
        p->transform().SetPosition({i * 4.0f - 120, 2, -50});
        p->transform().SetLocalScale({0.4f, 4, 0.4f});
    }
    for (int i = 0; i < 12; ++i) {
        auto* l = Object::Create("Route")->AddComponent<LineRenderer>();
        std::vector<Vector3> pts;
        for (int k = 0; k < 20; ++k)
            pts.push_back({k * 10.0f - 100, 0.2f, i * 10.0f - 40 + std::sin(k * 0.5f) * 3});
        l->SetPositions(pts);
        l->width = 0.6f;
        l->color = Color(1, 0.8f, 0.1f);
    }
    for (int i = 0; i < 8; ++i) {
        auto* d = Object::Create("Sticker")->AddComponent<Decal>();
        d->transform().SetPosition({i * 20.0f - 80, 0.01f, -60});
        d->transform().SetEulerAngles({90, 0, 0});
        d->size = {6, 6};
        d->color = Color(0.2f, 0.4f, 1, 0.8f);
    }
    Object* canvas = ui::CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<ui::Canvas>();
    for (int i = 0; i < 40; ++i) {
        Object* o = ui::CreateUIObject("Icon", canvas);
        auto* rt = ui::GetRectTransform(o);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({10.0f + (i % 20) * 62, 10.0f + (i / 20) * 62});
        rt->SetSizeDelta({56, 56});
        auto* img = o->AddComponent<ui::Image>();
        img->color = Color(0.1f, 0.1f, 0.1f, 0.7f);
        if (i % 4 == 0) {
            img->type = ui::ImageType::Filled;
            img->fillAmount = 0.66f;
        }
    }
    for (int i = 0; i < 24; ++i) {
        Object* o = ui::CreateUIObject("Label", canvas);
        auto* rt = ui::GetRectTransform(o);
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetAnchoredPosition({20.0f + (i % 4) * 310, -20.0f - (i / 4) * 40});
        rt->SetSizeDelta({300, 36});
        auto* t = o->AddComponent<ui::Text>();
        t->fontSize = 22;
        t->alignment = ui::TextAnchor::MiddleLeft;
        t->SetText(i % 2 ? "欢迎来到园区 <color=#ffcc00>第" + std::to_string(i) + "号楼</color>"
                         : "Welcome to building <b>" + std::to_string(i) + "</b>");
    }
}

void BM_FrameTimeOffscreenGl(benchmark::State& state) {
    std::optional<Bench::OffscreenGl> gl = Bench::OpenOffscreenGl(state);
    if (!gl) return;
    {
        Runtime rt;
        RenderSystem rs(std::move(gl->renderer));
        BuildScene(static_cast<AntialiasingMode>(state.range(0)));
        rs.DrawFrame(rt);  // uploads and glyphs before timing
        glFinish();
        std::vector<double> ms;
        for (auto _ : state) {
            ms = Bench::TimeFrames(Bench::kTimedFrames, [&] {
                rs.DrawFrame(rt);
                gl->window->Present();
            });
        }
        Bench::ReportFrameTimes(state, ms);
    }
}
BENCHMARK(BM_FrameTimeOffscreenGl)
    ->ArgName("aa")
    ->Arg(static_cast<int>(AntialiasingMode::None))
    ->Arg(static_cast<int>(AntialiasingMode::SubpixelMorphological))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_GatherFrameNullBackend(benchmark::State& state) {
    Screen::width = Bench::kFrameWidth;
    Screen::height = Bench::kFrameHeight;
    Runtime rt;
    RenderSystem rs(nullptr);
    BuildScene(AntialiasingMode::None);
    for (auto _ : state) rs.DrawFrame(rt);
    state.counters["ui_vertices"] = static_cast<double>(rs.lastFrame().ui.vertices.size());
}
BENCHMARK(BM_GatherFrameNullBackend)->Unit(benchmark::kMicrosecond);

}  // namespace
