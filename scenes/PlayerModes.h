// SPDX-License-Identifier: MIT
#pragma once
// The modes every player works in, as scene data: the overview (the initial
// mode, the root of every path), the person view above it and the
// orienteering mode above that, their templates, their function groups with
// the tool buttons that enter the child modes and open their tool windows,
// and the panels their probes show. Main thread.

#include "engine/core/Runtime.h"
#include "engine/replication/NetworkManager.h"
#include "src/modes/ModesManager.h"

namespace Velmara3D::Scenes {

inline constexpr const char* kOverviewModeTemplate = "mode-overview";
inline constexpr const char* kPersonViewModeTemplate = "mode-person-view";
inline constexpr const char* kOrienteeringModeTemplate = "mode-orienteering";

// Registers the mode templates and the tool windows and panels they use.
// The templates read the site from the scene's SiteRoot when they are built
// (sign groups, focal points, checkpoints); without a site they build empty.
void RegisterPlayerModeTemplates(engine::Runtime& rt);
// Gives a player's mode stack its templates and its initial mode.
void AddPlayerModes(Modes::ModesManager& modes);
// Marks the mode templates spawnable.
void RegisterPlayerModeSpawnables(engine::net::NetworkManager& net);

}  // namespace Velmara3D::Scenes
