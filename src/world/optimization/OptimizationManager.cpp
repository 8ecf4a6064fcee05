// SPDX-License-Identifier: MIT
#include "src/world/optimization/OptimizationManager.h"

#include <charconv>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/QualitySettings.h"
#include "src/world/optimization/VegetationLevels.h"
#include "src/world/site/SiteData.h"

namespace Velmara3D::Optimization {
namespace {

// Turns measured frame rates into shown or hidden vegetation. Update collects samples and calls
// CalculateAverageFrameRate, which sets shouldOptimize and then either shows every group or hands
// the quality text to SetPlantsRenderingLevel. ParseLevel accepts only a text that is a number to
// its last character, so "3" gives 3 while "3x" and an empty text give nullopt.
std::optional<int> ParseLevel(std::string_view text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

void LogNotAnInteger(std::string_view text) {
    engine::Log::Error("[OptimizationManager] The quality level \"" + std::string(text) +
                       "\" is not an integer.");
}

}  // namespace

// Names and groups share one index, so their order must match; an unknown name or an unset group
// gives null, which the caller skips.
engine::Object* OptimizationManager::Group(std::string_view name) const {
    for (size_t i = 0; i < kVegetationGroupCount; ++i)
        if (World::kVegetationGroupNames[i] == name) return vegetationGroups[i].get();
    return nullptr;
}

void OptimizationManager::SetPlantsRenderingLevel(std::string_view level) {
    if (!shouldOptimize) return;
    // Parsed before anything is switched, so a bad text leaves the groups as they are.
    std::optional<int> v = ParseLevel(level);
    if (!v) {
        LogNotAnInteger(level);
        return;
    }
    // Clears what an earlier level hid: going from 3 to 1 brings trees_02, trees_05 and trees_08
    // back.
    resetAllRendering();
    for (std::string_view name : HiddenVegetationGroups(*v))
        if (engine::Object* g = Group(name)) g->SetActive(false);
}

void OptimizationManager::resetAllRendering() {
    for (const auto& g : vegetationGroups)
        if (g) g->SetActive(true);
}

void OptimizationManager::CalculateAverageFrameRate() {
    if (frameRates.empty()) return;
    const double mean =
        std::accumulate(frameRates.begin(), frameRates.end(), 0.0) / static_cast<double>(frameRates.size());
    // Must be set before the call below, which returns at once while the flag is false. A mean
    // equal to the target counts as fast enough.
    shouldOptimize = mean < targetFrameRate;
    if (shouldOptimize) {
        std::optional<std::string> q = qualitySetting ? qualitySetting() : std::nullopt;
        if (q)
            SetPlantsRenderingLevel(*q);
        else
            engine::Log::Error("[OptimizationManager] No quality setting to choose the vegetation level by.");
    } else {
        resetAllRendering();
    }
    frameRates.clear();
}

void OptimizationManager::Awake() {
    Instance = this;
    startTime = runtime().time().unscaledTime;
    UI::Hooks::SetVegetationLevel(this);
}

void OptimizationManager::Start() {
    for (size_t i = 0; i < kVegetationGroupCount; ++i)
        if (!vegetationGroups[i])
            engine::Log::Error("[OptimizationManager] The vegetation group \"" +
                               std::string(World::kVegetationGroupNames[i]) + "\" is missing.");
    std::optional<std::string> q = qualitySetting ? qualitySetting() : std::nullopt;
    // A missing setting is no error here; the engine keeps its current quality level.
    if (!q) return;
    if (std::optional<int> v = ParseLevel(*q))
        engine::render::QualitySettings::qualityLevel = *v;
    else
        LogNotAnInteger(*q);
}

void OptimizationManager::Update() {
    const engine::Time& t = runtime().time();
    const double dt = t.unscaledDeltaTime;
    if (dt <= 0) return;  // no duration, no rate
    const float rate = static_cast<float>(1.0 / dt);
    if (t.unscaledTime - startTime < detectionDuration) {
        frameRates.push_back(rate);
        return;
    }
    if (!startup_check_done) {
        // The frame that ends the window adds no sample of its own, so this verdict rests on the
        // window's samples alone.
        CalculateAverageFrameRate();
        startup_check_done = true;
        return;
    }
    timer += static_cast<float>(dt);
    if (timer < interval) return;
    timer = 0;
    frameRates.push_back(rate);
    if (frameRates.size() >= kSamplesPerVerdict) {
        CalculateAverageFrameRate();
        timer = -kPauseAfterVerdictSeconds;
    }
}

void OptimizationManager::OnDestroy() {
    // Clears only its own registration, so another manager that has taken over stays in place.
    if (Instance == this) Instance = nullptr;
    if (UI::Hooks::VegetationLevel() == this) UI::Hooks::SetVegetationLevel(nullptr);
}

}  // namespace Velmara3D::Optimization
