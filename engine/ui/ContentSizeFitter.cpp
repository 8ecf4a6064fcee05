// SPDX-License-Identifier: MIT
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Changing a fit only marks the layout for rebuild; the size is written later, when the rebuild
// calls the SetLayout methods and they run Fit for one axis.
void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    if (horizontal_ == m) return;
    horizontal_ = m;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    if (vertical_ == m) return;
    vertical_ = m;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    if (object().activeInHierarchy()) LayoutRebuilder::MarkLayoutForRebuild(object());
}

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontal_ : vertical_;
    auto* rt = GetRectTransform(gameObject());
    // An unconstrained axis keeps whatever size it has, so switching a fit off does not restore an
    // earlier size.
    if (mode == FitMode::Unconstrained || !rt) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(object(), axis)
                                          : LayoutUtility::GetPreferredSize(object(), axis);
    rt->SetSizeWithCurrentAnchors(axis == 0, size);
}

}  // namespace engine::ui
