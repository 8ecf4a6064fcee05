// SPDX-License-Identifier: MIT
#pragma once
// The builders of the two start-up scenes, for Runtime::RegisterScene:
// scene 0, the splash page over a black screen driven by ProgramStartManager,
// and scene 1, the update page and the sign-in window driven by
// LoadingPageManager. Both bring the start-up services (StartupServices.h)
// when they do not exist yet.

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Velmara3D::UI::LoadingScenes {

// Sorting orders: the start-up pages below the hub's boxes, the black screen
// above everything but the global loading panel.
inline constexpr int kLoginCanvasSortingOrder = 10;
inline constexpr int kBlackScreenSortingOrder = 90;

void BuildSplashScene(engine::Scene& scene, engine::Runtime& runtime);
void BuildLoginScene(engine::Scene& scene, engine::Runtime& runtime);

}  // namespace Velmara3D::UI::LoadingScenes
