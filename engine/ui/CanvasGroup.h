// SPDX-License-Identifier: MIT
#pragma once
// Alpha and pointer behaviour for a whole subtree of interface objects. The
// alphas of nested groups multiply; a group with `ignoreParentGroups` starts a
// new product. `interactable` false disables the widgets below;
// `blocksRaycasts` false lets the pointer pass through the subtree.

#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
// The combined effect of every enabled group at or above `o`.
GroupState EffectiveGroupState(const Object* o);

}  // namespace engine::ui
