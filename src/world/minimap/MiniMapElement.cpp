// SPDX-License-Identifier: MIT
#include "src/world/minimap/MiniMapElement.h"

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"
#include "src/world/minimap/MiniMap.h"

namespace Velmara3D::World {

// Places a marker's rectangle from the projection of the map above it. Place looks that map up
// once and keeps it, trying again on later calls while none is found. MiniMapElement::Start fills
// the links that marker classes rely on and leaves references that are already set alone.
void MiniMapObject::Place() {
    if (!miniMapParent) miniMapParent = engine::Ref<MiniMap>(object().GetComponentInParent<MiniMap>(true));
    const MiniMap* map = miniMapParent.get();
    auto* rect = engine::ui::GetRectTransform(&object());
    if (!map || !rect) return;
    rect->SetAnchoredPosition(map->RealWorldToUIPosition(realWorldPosition));
    if (syncRotation) rect->SetLocalRotation(engine::Quaternion::Euler({0, 0, map->mapViewDirection + rotation}));
    if (syncScale) rect->SetSizeDelta(selfSize * map->PixelPerMeter());
}

void MiniMapElement::Start() {
    if (!MiniMapManager) MiniMapManager = engine::Ref<MiniMap>(object().GetComponentInParent<MiniMap>(true));
    if (MiniMapObject) return;
    // The World:: prefix is needed because the member MiniMapObject hides the type of that name
    // here.
    auto* o = object().GetComponent<World::MiniMapObject>();
    if (!o) o = object().GetComponentInChildren<World::MiniMapObject>(true);
    MiniMapObject = engine::Ref<World::MiniMapObject>(o);
}

}  // namespace Velmara3D::World
