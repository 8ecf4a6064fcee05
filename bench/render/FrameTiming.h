// SPDX-License-Identifier: MIT
#pragma once
// What the render benchmarks share: the 1280x720 offscreen GL context they
// draw into, the timing of a run of frames (each until the GPU has finished
// it) and the figures they report (median and 99th percentile, milliseconds).
// Main thread only; at most one OffscreenGl at a time (one window per process).

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace Velmara3D::Bench {

inline constexpr int kFrameWidth = 1280;
inline constexpr int kFrameHeight = 720;
inline constexpr int kTimedFrames = 600;

// An offscreen window without vertical sync and a GL renderer for its
// context. The renderer is meant to be handed to a RenderSystem; whoever
// takes it must destroy it before `window`.
struct OffscreenGl {
    std::unique_ptr<engine::platform::Window> window;
    std::unique_ptr<engine::render::Renderer> renderer;
};

// Opens the offscreen GL context. Without one (no EGL, no Mesa) the
// benchmark is marked skipped with the reason and nullopt is returned.
std::optional<OffscreenGl> OpenOffscreenGl(benchmark::State& state);

// Runs `frame` `count` times; each is timed from its start until glFinish
// returns after it, so the GPU's share counts. Milliseconds, in run order.
std::vector<double> TimeFrames(int count, const std::function<void()>& frame);

// Nearest-rank percentile of `ms`, `q` in (0, 1]; 0 for an empty list.
double Percentile(std::vector<double> ms, double q);

// Sets the counters median_ms, p99_ms, frames and loop_cpu_ms (the frame loop
// thread's own CPU time per frame in the last TimeFrames: the scene logic and
// the GL driver's work on that thread, not its drawing threads), and the
// label to the GL renderer's name.
void ReportFrameTimes(benchmark::State& state, const std::vector<double>& ms);

}  // namespace Velmara3D::Bench
