// SPDX-License-Identifier: MIT
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis,
                                                    bool controlSize, bool forceExpand, float& min,
                                                    float& preferred, float& flexible) const {
    // A child whose size is not controlled reports its current size as both min and preferred, so
    // it cannot be squeezed.
    if (!controlSize) {
        min = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child.object(), axis);
        preferred = LayoutUtility::GetPreferredSize(child.object(), axis);
        flexible = LayoutUtility::GetFlexibleSize(child.object(), axis);
    }
    // Raises the share to at least 1 and leaves a larger one alone. It applies to uncontrolled
    // children too: they get a wider slot, not a new size.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPref = combinedPadding, totalFlex = 0;
    // True on the cross axis: the vertical axis of a row or the horizontal axis of a column. There
    // the largest child counts; along the main axis the sizes add up.
    bool alongOther = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren()) {
        float min, pref, flex;
        GetChildSizes(*child, axis, control, expand, min, pref, flex);
        if (alongOther) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPref = std::max(pref + combinedPadding, totalPref);
            totalFlex = std::max(flex, totalFlex);
        } else {
            totalMin += min + spacing;
            totalPref += pref + spacing;
            totalFlex += flex;
        }
    }
    // The loop added a gap after every child, but the last has none: three children spaced by 5
    // need 10, not 15.
    if (!alongOther && !rectChildren().empty()) {
        totalMin -= spacing;
        totalPref -= spacing;
    }
    totalPref = std::max(totalMin, totalPref);
    // SetChildrenAlongAxis reads these totals back, so this pass must have run for an axis before
    // its children are placed.
    SetLayoutInputForAxis(totalMin, totalPref, totalFlex, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    Rect r = rectTransform().rect();
    float size = axis == 0 ? r.width : r.height;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOther = isVertical ^ (axis == 1);
    auto ownSize = [axis](RectTransform& c) {
        return axis == 0 ? c.sizeDelta().x : c.sizeDelta().y;
    };
    if (alongOther) {
        float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : rectChildren()) {
            float min, pref, flex;
            GetChildSizes(*child, axis, control, expand, min, pref, flex);
            // The inner max keeps the bounds in order, which std::clamp requires. With 80 inside
            // the padding, min 20 and preferred 50, a child gets 50, or 80 once it is flexible.
            float required = std::clamp(inner, min, std::max(min, flex > 0 ? size : pref));
            float start = GetStartOffset(axis, required);
            if (control)
                SetChildAlongAxis(*child, axis, start, required);
            else
                SetChildAlongAxis(*child, axis, start + (required - ownSize(*child)) * alignment);
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0;
    float surplus = size - totalPreferred(axis);
    // Spare room either moves the whole row by the alignment, when no child is flexible, or is
    // divided by flexible size. GetStartOffset gets the size without padding.
    if (surplus > 0) {
        if (totalFlexible(axis) == 0)
            pos = GetStartOffset(axis, totalPreferred(axis) -
                                           (axis == 0 ? padding.horizontal() : padding.vertical()));
        else
            flexMultiplier = surplus / totalFlexible(axis);
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. Between min 100 and preferred 200, a size of 150 gives
    // 0.5, so a child of 40 to 80 gets 60. Below the minimum the factor stays 0 and the children
    // overflow.
    if (totalMin(axis) != totalPreferred(axis))
        minMaxLerp = std::clamp((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)),
                                0.0f, 1.0f);
    for (RectTransform* child : rectChildren()) {
        float min, pref, flex;
        GetChildSizes(*child, axis, control, expand, min, pref, flex);
        // With a surplus of 60 and a flexible total of 3, one unit is worth 20, so a child of
        // flexible size 2 gets 40 on top.
        float childSize = min + (pref - min) * minMaxLerp + flex * flexMultiplier;
        if (control)
            SetChildAlongAxis(*child, axis, pos, childSize);
        else
            SetChildAlongAxis(*child, axis, pos + (childSize - ownSize(*child)) * alignment);
        // Advances by the slot, not by the child's own size, so uncontrolled children keep their
        // shares.
        pos += childSize + spacing;
    }
}

}  // namespace engine::ui
