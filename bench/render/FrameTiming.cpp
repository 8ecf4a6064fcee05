// SPDX-License-Identifier: MIT
#include "bench/render/FrameTiming.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

namespace Velmara3D::Bench {

// On failure the state is already marked as skipped with the reason, so a caller that gets nullopt
// only has to return.
std::optional<OffscreenGl> OpenOffscreenGl(benchmark::State& state) {
    engine::platform::WindowOptions o;
    o.width = kFrameWidth;
    o.height = kFrameHeight;
    o.headless = true;
    // With vsync on, a buffer swap could wait for the display and hide the real frame cost.
    o.vsync = false;
    std::string error;
    OffscreenGl gl;
    gl.window = engine::platform::Window::Create(o, &error);
    if (!gl.window || !gl.window->hasGlContext()) {
        // Without a window the reason is in error; a window lacking a context carries its own in
        // glError().
        state.SkipWithError(
            ("no GL context: " + (gl.window ? gl.window->glError() : error)).c_str());
        return std::nullopt;
    }
    gl.renderer = engine::render::CreateGlRenderer(&error);
    if (!gl.renderer) {
        state.SkipWithError(("no GL renderer: " + error).c_str());
        return std::nullopt;
    }
    return gl;
}

namespace {
// The frame loop thread's CPU time per frame in the last TimeFrames, ms.
double g_loopCpuMs = 0;

// Counts the calling thread only, so time spent in other threads or asleep is left out.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
}  // namespace

std::vector<double> TimeFrames(int count, const std::function<void()>& frame) {
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(count));
    const double cpu0 = ThreadCpuMs();
    for (int f = 0; f < count; ++f) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        // Waits until the GPU has finished, so the sample covers the drawing and not just the
        // queuing of commands.
        glFinish();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    g_loopCpuMs = count > 0 ? (ThreadCpuMs() - cpu0) / count : 0;
    return ms;
}

// Nearest rank, on a copy that can be sorted: 10 samples at q 0.99 give ceil(9.9) = 10, the
// largest. The clamp keeps q = 0 from wrapping below index 0.
double Percentile(std::vector<double> ms, double q) {
    if (ms.empty()) return 0;
    std::sort(ms.begin(), ms.end());
    size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(ms.size())));
    return ms[std::clamp<size_t>(rank, 1, ms.size()) - 1];
}

// Call right after the TimeFrames run that produced ms, with the GL context still current: the
// loop CPU figure comes from the latest run.
void ReportFrameTimes(benchmark::State& state, const std::vector<double>& ms) {
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["loop_cpu_ms"] = g_loopCpuMs;
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

}  // namespace Velmara3D::Bench
