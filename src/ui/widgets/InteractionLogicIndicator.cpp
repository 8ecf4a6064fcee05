// SPDX-License-Identifier: MIT
#include "src/ui/widgets/InteractionLogicIndicator.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/LayoutRebuilder.h"
#include "src/ui/widgets/ButtonExtension.h"
#include "src/ui/widgets/ModePathSource.h"
#include "src/ui/widgets/UiObjects.h"

namespace Velmara3D::UI::Basic {

// Keeps the row in step with the mode path through two chained subscriptions. Start listens for a
// source being installed, AttachToSource then listens to that source's path changes, and both lead
// to RefreshLogicIndicator, which empties the row and fills it again from the current names.
void InteractionLogicIndicator::Awake() {
    instance = this;
    _indicators.clear();
    _arrows.clear();
}

void InteractionLogicIndicator::Start() {
    _rootRt = engine::ui::GetRectTransform(gameObject());
    installed_ = ModePathSource::OnInstalled().Subscribe([this] { AttachToSource(); });
    // A mode stack that was ready before this row started is followed at once.
    if (ModePathSource::Get()) AttachToSource();
}

void InteractionLogicIndicator::AttachToSource() {
    IModePathSource* source = ModePathSource::Get();
    // Drops the earlier source's subscription first, so a replaced source no longer refreshes this
    // row.
    changed_.Reset();
    if (!source) return;
    changed_ = source->OnModePathChanged().Subscribe([this] { RefreshLogicIndicator(); });
    RefreshLogicIndicator();
}

void InteractionLogicIndicator::RefreshLogicIndicator() {
    engine::Object* row = layoutParent.get();
    if (!row) return;
    DestroyChildren(*row);
    _indicators.clear();
    _arrows.clear();
    IModePathSource* source = ModePathSource::Get();
    if (!source) return;
    auto names = source->ModePathNames();
    for (size_t i = 0; i < names.size(); ++i) {
        // An arrow precedes each name except the first, so three names ask for two arrows.
        if (i > 0)
            if (engine::Object* arrow = runtime().Instantiate(arrowTemplate, row))
                _arrows.emplace_back(arrow);
        engine::Object* indicator = runtime().Instantiate(modeIndicatorTemplate, row);
        if (!indicator) continue;
        _indicators.emplace_back(indicator);
        if (auto* button = indicator->GetComponentInChildren<ButtonExtension>(true)) {
            button->text = names[i];
            button->RefreshLayout(true);
        }
    }
}

void InteractionLogicIndicator::Update() {
    if (_rootRt) engine::ui::LayoutRebuilder::ForceRebuild(object());
}

void InteractionLogicIndicator::OnDestroy() {
    // Cleared only if it still points here: when a newer indicator has already woken, destroying
    // the older one must leave the newer one registered.
    if (instance == this) instance = nullptr;
}

}  // namespace Velmara3D::UI::Basic
