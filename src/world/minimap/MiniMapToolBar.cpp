// SPDX-License-Identifier: MIT
#include "src/world/minimap/MiniMapToolBar.h"

#include "src/modes/ModesManager.h"
#include "src/world/minimap/IMapFocusableMode.h"
#include "src/world/minimap/MiniMap.h"

namespace Velmara3D::World {

// Steers the map by writing its target zoom, view centre and view direction. Button handlers and
// map drags change the bar's own state, and Update mirrors the focus and direction mode in the
// buttons. LateUpdate then finds the mode to follow and moves the view to its marker, or turns the
// map back to 0 when nothing is followed.
void MiniMapToolBar::ZoomUp() {
    if (MiniMap* map = miniMap.get()) map->targetZoomLevel += zoomDelta;
}

void MiniMapToolBar::ZoomDown() {
    if (MiniMap* map = miniMap.get()) map->targetZoomLevel -= zoomDelta;
}

void MiniMapToolBar::SetDirectionMode(int mode) {
    if (mode == 0 || mode == 1) directionMode = static_cast<DirectionMode>(mode);
}

void MiniMapToolBar::Start() {
    // The map has to be set before Start: one assigned later still zooms and follows, but dragging
    // it does not end the focus.
    if (MiniMap* map = miniMap.get()) {
        engine::Ref<MiniMapToolBar> self(this);
        drag_ = map->OnDragEvent.Subscribe([self] {
            if (MiniMapToolBar* bar = self.get()) bar->isFocusedOnPlayer = false;
        });
    }
}

void MiniMapToolBar::Update() {
    if (auto* b = focusButton.get()) b->buttonColor = isFocusedOnPlayer ? highlightColor : normalColor;
    if (engine::Object* s = directionSelector.get())
        if (s->activeSelf() != isFocusedOnPlayer) s->SetActive(isFocusedOnPlayer);
    if (auto* b = northButton.get()) b->buttonColor = directionMode == DirectionMode::North ? highlightColor : normalColor;
    if (auto* b = freeDirectionButton.get())
        b->buttonColor = directionMode == DirectionMode::Free ? highlightColor : normalColor;
}

std::vector<engine::Ref<engine::Object>> MiniMapToolBar::CurrentPath() const {
    if (modePath) return modePath();
    const Modes::ModesManager* modes = Modes::ModesManager::Instance();
    return modes ? modes->localModePath : std::vector<engine::Ref<engine::Object>>{};
}

void MiniMapToolBar::LateUpdate() {
    MiniMap* map = miniMap.get();
    if (!map) return;
    const IMapFocusableMode* focusable = nullptr;
    const std::vector<engine::Ref<engine::Object>> path = CurrentPath();
    // The path is root first, so walking it backwards lets the deepest focusable mode win. Null
    // entries are skipped.
    for (auto it = path.rbegin(); it != path.rend() && !focusable; ++it)
        if (engine::Object* mode = it->get()) focusable = mode->GetComponent<IMapFocusableMode>();
    const int id = focusable ? focusable->GetFocusElementID() : -1;
    if (id == -1 || !isFocusedOnPlayer) {
        // The centre is left alone, so a view the user dragged stays where it is.
        map->mapViewDirection = 0;
        return;
    }
    auto found = map->elementList.find(id);
    MiniMapElement* element = found != map->elementList.end() ? found->second.get() : nullptr;
    const World::MiniMapObject* placed = element ? element->MiniMapObject.get() : nullptr;
    if (!placed) return;  // the marker's element is not there yet: the view stays for this frame
    map->mapViewCenterInWorldSpace = placed->realWorldPosition * -1.0f;
    map->ClampViewCenter();
    // In free mode a marker rotation of 30 gives a map direction of 60. MiniMapObject::Place adds
    // the two, so the followed marker stands at 90 whatever its heading.
    map->mapViewDirection = directionMode == DirectionMode::North ? 0 : 90 - placed->rotation;
}

}  // namespace Velmara3D::World
