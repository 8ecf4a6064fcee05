// SPDX-License-Identifier: MIT
#pragma once
// Base of the components that place their children: padding, child
// alignment, the list of children taking part (active, with a rectangle, not
// ignoring layout) and the sizes the group reports to its own parent. The
// group marks itself for rebuild when it is enabled or disabled and when the
// number of taking-part children or its own size changes (checked in
// LateUpdate, so the change shows at the end of that frame).

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// Insets in pixels.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Rebuilds at the end of the frame (after changing the fields above).
    void SetDirty();

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  protected:
    RectTransform& rectTransform() const;
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float totalMin(int axis) const { return totalMin_[axis]; }
    float totalPreferred(int axis) const { return totalPreferred_[axis]; }
    float totalFlexible(int axis) const { return totalFlexible_[axis]; }
    // 0 (left/top), 0.5 or 1 (right/bottom) along the axis.
    float GetAlignmentOnAxis(int axis) const;
    // Where a block of `requiredSpaceWithoutPadding` starts under the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child from the left (axis 0) or top (axis 1) edge; with `size`
    // < 0 the child keeps its size.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1);

  private:
    void CollectChildren();
    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2]{}, totalPreferred_[2]{}, totalFlexible_[2]{};
    size_t lastChildCount_ = 0;
    Vector2 lastSize_{};
};

}  // namespace engine::ui
