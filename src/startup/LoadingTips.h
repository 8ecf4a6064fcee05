// SPDX-License-Identifier: MIT
#pragma once
// The tips the global loading panel shows while the program signs in, loads
// the main scene and changes its network mode: text ids of the localization
// table, without pictures.

#include "engine/core/Runtime.h"
#include "src/ui/LoadingCanvas.h"
#include "src/ui/LoadingTipData.h"

namespace Velmara3D::UI::LoadingScenes {

LoadingTipData ProgramLoadingTips();
// Gives `panel` the program's tips when it has none yet (a panel configured
// otherwise keeps its own).
void ConfigureLoadingTips(LoadingCanvas* panel);
// The same for the loading panel of every interface hub of the runtime,
// those of a scene still being built (not awake yet) included.
void ConfigureLoadingTips(engine::Runtime& runtime);

}  // namespace Velmara3D::UI::LoadingScenes
