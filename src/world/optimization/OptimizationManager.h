// SPDX-License-Identifier: MIT
#pragma once
// The frame-rate watchdog of a client's main scene: while the measured frame
// rate stays below `targetFrameRate` it hides the vegetation groups of the
// level that the quality setting names (VegetationLevels.h); once the rate is
// fine again it shows every group.
//
// Timeline: for `detectionDuration` seconds after it wakes it samples every
// frame (1 / the frame's real duration); the first frame after that window
// gives the first verdict. Then one sample every `interval` seconds; the
// sixth gives a verdict and sets the timer to -10, so the next sample comes
// 12 s later (about 22 s per cycle). A verdict is the mean of the samples
// against the target; the samples are dropped after it.
//
// It is the program's vegetation level hook (UI::Hooks) while it lives, so
// a change of the quality setting reaches setPlantsRenderingLevel. Real
// (unscaled) time throughout: a paused or slowed game clock does not change
// the measured rate. Main thread only.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "src/ui/Hooks.h"

namespace Velmara3D::Optimization {

inline constexpr size_t kVegetationGroupCount = 8;
inline constexpr size_t kSamplesPerVerdict = 6;
inline constexpr float kPauseAfterVerdictSeconds = 10;

class OptimizationManager : public engine::Component, public UI::IVegetationLevelHook {
  public:
    // Set when a manager wakes; cleared when that one goes.
    static inline OptimizationManager* Instance = nullptr;

    // In the order of World::kVegetationGroupNames: the root "vegetation"
    // first, then "hedges", "bushes" and the five tree groups.
    std::array<engine::Ref<engine::Object>, kVegetationGroupCount> vegetationGroups;
    float detectionDuration = 5;  // seconds
    int targetFrameRate = 30;     // frames per second
    bool shouldOptimize = false;
    double startTime = 0;  // real seconds of the runtime when it woke
    std::vector<float> frameRates;
    bool startup_check_done = false;
    float timer = 0;     // seconds
    float interval = 2;  // seconds
    // The profile's current "graphics-generalquality" text; nullopt (or an
    // empty function) when there is no profile.
    std::function<std::optional<std::string>()> qualitySetting;

    // `level` is the text of an integer. Nothing unless the last verdict was
    // low; then every group is shown and the level's groups are hidden. A
    // text that is not an integer is logged as an error and changes nothing.
    void SetPlantsRenderingLevel(std::string_view level) override;
    // Activates all eight group objects.
    void resetAllRendering();
    // The verdict over the collected samples (nothing without samples).
    void CalculateAverageFrameRate();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Object* Group(std::string_view name) const;
};

}  // namespace Velmara3D::Optimization
