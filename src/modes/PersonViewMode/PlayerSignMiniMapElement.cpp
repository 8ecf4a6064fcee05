// SPDX-License-Identifier: MIT
#include "src/modes/PersonViewMode/PlayerSignMiniMapElement.h"

#include "engine/core/Application.h"
#include "src/world/minimap/IMapFocusableMode.h"

namespace Velmara3D::Modes::PersonViewMode {

// Copies a person's position and heading to the minimap marker; the pointer form of any_cast
// yields null for another type instead of throwing.
void PlayerSignMiniMapElement::OnSetStatus(const std::any& data) {
    if (engine::Application::isServerPlatform()) return;
    const auto* d = std::any_cast<World::PlayerSignMiniMapElementData>(&data);
    World::MiniMapObject* marker = MiniMapObject.get();
    if (!d || !marker) return;
    marker->realWorldPosition = d->Position;
    // The marker turns against the heading, offset by a quarter turn: heading 0 gives -90, heading
    // 90 gives -180.
    marker->rotation = -90 - d->Direction;
}

}  // namespace Velmara3D::Modes::PersonViewMode
