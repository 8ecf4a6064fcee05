// SPDX-License-Identifier: MIT
#include "scenes/RenderingOptimization.h"

#include <string>

#include "scenes/Vegetation.h"
#include "src/settings/SettingsManager.h"
#include "src/world/optimization/DistanceObjectCuller.h"
#include "src/world/optimization/ObjectQualityHider.h"
#include "src/world/optimization/OptimizationManager.h"
#include "src/world/optimization/OptimizationPerformer.h"
#include "src/world/site/SiteData.h"

namespace Velmara3D::Scenes {
namespace {

using engine::Object;
using engine::Ref;

// Every mode of the program but the building inspection.
const std::vector<std::string> kModesWithoutInteriors = {
    "overview-mode",          "orienteering-mode",      "person-navigation-mode", "person-view-mode",
    "drone-preparation-mode", "drone-simulation-mode",  "sticker-posting-mode"};

// Slot i of vegetationGroups takes the group named by entry i of kVegetationGroupNames, so the
// order of that table decides which slot a group gets. Slot 0 is the vegetation root itself, since
// Find looks below the root; slots 1 and up are looked up by name.
void BuildWatchdog(engine::Runtime& rt, Object& vegetation) {
    auto* manager = rt.CreateObject("OptimizationManager")->AddComponent<Optimization::OptimizationManager>();
    for (size_t i = 0; i < Optimization::kVegetationGroupCount; ++i) {
        const std::string name(World::kVegetationGroupNames[i]);
        manager->vegetationGroups[i] = Ref<Object>(i == 0 ? &vegetation : vegetation.Find(name));
    }
    // The settings manager is looked up when the function is called, not here, so it may be
    // created or replaced after this scene is built. Without one the answer is nullopt, the same
    // type of answer as a profile lookup gives.
    manager->qualitySetting = []() -> std::optional<std::string> {
        auto* settings = UI::Settings::SettingsManager::Instance;
        return settings ? settings->profile.GetValue("graphics-generalquality") : std::nullopt;
    };
}

void BuildInteriorHiding(engine::Runtime& rt, Object& site) {
    Object* buildings = site.Find("Buildings");
    // Leaves before the performer is created, so a site without buildings gets no idle
    // "OptimizationPerformer" object.
    if (!buildings) return;
    auto* performer = rt.CreateObject("OptimizationPerformer")->AddComponent<Optimization::OptimizationPerformer>();
    performer->hideInModes = kModesWithoutInteriors;
    // One performer serves the whole site: the shells of all buildings go into a single list, and
    // a building with no "Interior" is skipped.
    for (Object* b : buildings->children())
        if (Object* interior = b->Find("Interior")) performer->optimizationTarget.emplace_back(interior);
}

void BuildSmallPlantCulling(Object& vegetation) {
    for (const char* group : {"bushes", "hedges"}) {
        Object* g = vegetation.Find(group);
        if (!g) continue;
        for (Object* plant : g->children()) {
            auto* culler = plant->AddComponent<Optimization::DistanceObjectCuller>();
            culler->maxDistance = kSmallPlantCullMetres;
            // The targets are the plant's parts, not the plant, so the object that carries the
            // culler is not among those it switches.
            for (Object* part : plant->children()) culler->targets.emplace_back(part);
        }
    }
}

void BuildShadeQuality(Object& vegetation) {
    // A single hider on the root collects the shades two levels down, group then plant. Plants
    // without a shade add nothing.
    auto* hider = vegetation.AddComponent<Optimization::ObjectQualityHider>();
    hider->maximumQualityLevel = kShadeMaximumQualityLevel;
    for (Object* group : vegetation.children())
        for (Object* plant : group->children())
            if (Object* shade = plant->Find(kShadeName)) hider->objects.emplace_back(shade);
}

}  // namespace

void BuildRenderingOptimization(engine::Runtime& rt, Object* site, Object* vegetation) {
    if (vegetation) {
        BuildWatchdog(rt, *vegetation);
        BuildSmallPlantCulling(*vegetation);
        BuildShadeQuality(*vegetation);
    }
    if (site) BuildInteriorHiding(rt, *site);
}

}  // namespace Velmara3D::Scenes
