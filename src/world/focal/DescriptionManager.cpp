// SPDX-License-Identifier: MIT
#include "src/world/focal/DescriptionManager.h"

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "src/world/focal/Description.h"

namespace Velmara3D::Functions::Inspection {

// Reads the layer's rect afresh on every call, so label placement follows a resized canvas, and
// reaches open details through the list that FocalPoint::Init fills.
engine::Vector2 DescriptionManager::ViewportSize() const {
    const engine::ui::RectTransform* r = engine::ui::GetRectTransform(&object());
    return r ? r->rect().size() : engine::Vector2{};
}

void DescriptionManager::CloseAllDetails() {
    // Entries whose label is gone read as null and are skipped.
    for (auto& d : currentActiveDescriptions)
        if (Description* label = d.get()) label->CloseDetail();
}

void DescriptionManager::Start() { _main = engine::render::MainCamera(runtime()); }

}  // namespace Velmara3D::Functions::Inspection
