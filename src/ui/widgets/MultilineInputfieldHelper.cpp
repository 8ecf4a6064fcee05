// SPDX-License-Identifier: MIT
#include "src/ui/widgets/MultilineInputfieldHelper.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Velmara3D::UI::Basic {

// Works in two phases: until a caret is held, each Update ends with a search for it; afterwards
// each Update aligns it with the label.
void MultilineInputfieldHelper::Update() {
    // Done before the copy, so the caret gets the label's freshly laid out values.
    engine::ui::LayoutRebuilder::ForceRebuild(object());
    if (auto* caret = engine::ui::GetRectTransform(_caret.get())) {
        if (auto* l = engine::ui::GetRectTransform(label.get())) {
            caret->SetAnchoredPosition(l->anchoredPosition());
            caret->SetSizeDelta(l->sizeDelta());
        }
        return;
    }
    for (auto* e : object().GetComponentsInChildren<engine::ui::LayoutElement>(true)) {
        if (e->gameObject() != gameObject() && e->object().name() == "Caret") {
            _caret = e->gameObject();
            return;
        }
    }
}

}  // namespace Velmara3D::UI::Basic
