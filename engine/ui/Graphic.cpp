// SPDX-License-Identifier: MIT
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

// Alphas multiply and flags must all hold: groups of 0.5 on an object and on its parent give 0.25.
GroupState EffectiveGroupState(const Object* o) {
    GroupState s;
    for (const Object* cur = o; cur; cur = cur->parent()) {
        bool stop = false;
        for (auto* g : cur->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            // The walk ends only after this object's remaining groups are counted; just the
            // objects above are left out.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return s;
}

float Graphic::EffectiveAlpha() const { return color.a * EffectiveGroupState(gameObject()).alpha; }

}  // namespace engine::ui
