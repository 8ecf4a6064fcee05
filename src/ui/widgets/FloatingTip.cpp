// SPDX-License-Identifier: MIT
#include "src/ui/widgets/FloatingTip.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/ui/widgets/FloatingTipHost.h"

namespace Velmara3D::UI::Basic {

// Keeps at most one tip instance, created from the host's template and moved to the pointer each
// frame. Start caches the main canvas when a host is already installed; ShowTip asks for it again
// while the cache is empty, so a host installed later still works.
void FloatingTip::Start() {
    if (IFloatingTipHost* host = FloatingTipHost::Get()) _layoutParent = host->MainCanvas();
}

void FloatingTip::ShowTip() {
    DestroyTip();
    IFloatingTipHost* host = FloatingTipHost::Get();
    if (!host) return;
    if (!_layoutParent) _layoutParent = host->MainCanvas();
    engine::Object* parent = _layoutParent.get();
    if (!parent) return;
    engine::Object* tip = runtime().Instantiate(host->FloatingTipTemplate(), parent);
    if (!tip) return;
    _floatingTipInstance = tip;
    if (auto* text = tip->GetComponentInChildren<Localization::LocalizedText>(true))
        text->text = floatingTipText;
    // Positioned at once, so the new tip need not wait for the next Update to reach the pointer.
    Place();
}

void FloatingTip::DestroyTip() {
    if (engine::Object* tip = _floatingTipInstance.get()) {
        // Hides the tip immediately, whenever the destruction itself takes effect.
        tip->SetActive(false);
        tip->runtime().Destroy(tip);
    }
    _floatingTipInstance.reset();
}

void FloatingTip::Place() {
    engine::Object* tip = _floatingTipInstance.get();
    IFloatingTipHost* host = FloatingTipHost::Get();
    if (!tip || !host) return;
    float scale = 1;
    if (auto* canvas = engine::ui::FindCanvas(_layoutParent.get())) scale = canvas->scaleFactor();
    // At a canvas scale of 2, an offset of 10 units moves the tip 20 from the pointer.
    engine::Vector2 p =
        engine::ui::EventSystem::Of(runtime()).pointerPosition() + host->DeltaPosition() * scale;
    tip->transform().SetPosition({p.x, p.y, 0});
}

void FloatingTip::Update() { Place(); }

}  // namespace Velmara3D::UI::Basic
