// SPDX-License-Identifier: MIT
#include "src/world/minimap/markers/MiniMapScenerySpot.h"

#include "engine/core/Application.h"
#include "engine/math/SmoothDamp.h"
#include "engine/ui/LayoutRebuilder.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/world/minimap/MiniMap.h"
#include "src/world/minimap/markers/ScenerySpot.h"

namespace Velmara3D::World {

namespace {
// Feeds a scenery spot's name, picture and position to its marker and fades the marker by zoom.
// OnSetStatus only records the wanted visibility, and Update moves the canvas group toward it, so
// the fade goes on between feeds. The picture id takes one more step: it is stored on the landmark
// point, whose own Update hands it to the image.
constexpr float kFadeSeconds = 0.1f;
}

void MiniMapScenerySpot::Start() {
    MiniMapElement::Start();
    _miniMap = engine::Ref<MiniMap>(object().GetComponentInParent<MiniMap>(true));
}

void MiniMapScenerySpot::OnSetStatus(const std::any& data) {
    if (engine::Application::isServerPlatform()) return;
    ScenerySpot* const* given = std::any_cast<ScenerySpot*>(&data);
    ScenerySpot* spot = given ? *given : nullptr;
    if (!spot) return;
    MiniMapLandmarkPoint* point = landmarkPoint.get();
    if (point) {
        if (auto* fp = spot->focalPoint.get())
            if (engine::ui::Text* label = point->label.get())
                if (auto* localized = label->GetComponent<UI::Basic::Localization::LocalizedText>())
                    if (!(localized->text == fp->pointNameTextId)) localized->text = fp->pointNameTextId;
        // A type without a picture keeps the one the marker has.
        if (spot->spotType >= 0 && static_cast<size_t>(spot->spotType) < spotSprites.size())
            point->pointSprite = spotSprites[static_cast<size_t>(spot->spotType)];
    }
    if (World::MiniMapObject* placed = MiniMapObject.get()) placed->realWorldPosition = spot->object().transform().position();
    const MiniMap* map = _miniMap.get();
    // The comparison is strict: with a minimum of 2, an applied zoom of exactly 2 still hides the
    // marker. Without a map it is hidden too.
    visible = map && spot->minimumZoomLevel < map->appliedZoomLevel;
}

void MiniMapScenerySpot::Update() {
    if (engine::Object* root = layoutRoot.get()) engine::ui::LayoutRebuilder::ForceRebuild(*root);
    engine::ui::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    // Input switches at once while alpha lags behind, so a marker that is still fading out no
    // longer takes clicks.
    group->interactable = visible;
    group->blocksRaycasts = visible;
    // _velocity carries the speed of the fade from one frame to the next and must not be reset
    // between calls. kFadeSeconds is a smoothing time, so the fade takes somewhat longer to
    // settle.
    group->alpha = engine::SmoothDamp(group->alpha, visible ? 1.0f : 0.0f, _velocity, kFadeSeconds, engine::kNoSpeedLimit,
                                      static_cast<float>(runtime().time().deltaTime));
}

}  // namespace Velmara3D::World
