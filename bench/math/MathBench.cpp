// SPDX-License-Identifier: MIT
// Per-frame costs of the math and tween helpers: how many smoothed values,
// curve reads and running tweens a frame can afford.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/SmoothDamp.h"
#include "engine/tween/TweenManager.h"

namespace {

void BM_SmoothDampVector3(benchmark::State& state) {
    engine::Vector3 value{}, velocity{};
    const engine::Vector3 target{10, 2, -4};
    for (auto _ : state) {
        value =
            engine::SmoothDamp(value, target, velocity, 0.3f, engine::kNoSpeedLimit, 1.0f / 60.0f);
        if (engine::Vector3::Distance(value, target) < 1e-3f) value = {};
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_SmoothDampVector3);

void BM_CurveEvaluate(benchmark::State& state) {
    engine::AnimationCurve curve;
    for (int i = 0; i < state.range(0); ++i) curve.AddKey(static_cast<float>(i), i % 3);
    curve.postWrapMode = engine::WrapMode::Loop;
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        t += 0.37f;
    }
}
BENCHMARK(BM_CurveEvaluate)->Arg(4)->Arg(64);

// One frame of `n` running float tweens, each writing into its own slot.
void BM_TweenTick(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<float> slots(n);
    engine::TweenManager tweens;
    for (int i = 0; i < n; ++i) {
        tweens.To(0.0f, 1.0f, 1e9f, [&slots, i](float v) { slots[i] = v; },
                  {.ease = engine::EaseType::OutQuad});
    }
    for (auto _ : state) tweens.Tick(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenTick)->Arg(100)->Arg(1000);

// Starting and killing a tween by target among `n` others (a page reopening).
void BM_TweenStartAndKillTarget(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::TweenManager tweens;
    for (int i = 0; i < n; ++i) tweens.To(0.0f, 1.0f, 1e9f, [](float) {});
    int target = 0;
    for (auto _ : state) {
        tweens.To(0.0f, 1.0f, 0.3f, [](float) {}, {.target = &target});
        benchmark::DoNotOptimize(tweens.KillTarget(&target));
    }
    tweens.Tick(0, 0);
}
BENCHMARK(BM_TweenStartAndKillTarget)->Arg(100)->Arg(1000);

}  // namespace
