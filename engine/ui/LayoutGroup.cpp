// SPDX-License-Identifier: MIT
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine::ui {

// Supplies the shared half of a layout group: noticing changes, gathering the children that take
// part, and the arithmetic that places them. LateUpdate compares the child count and own size with
// the last ones seen and queues a rebuild on a difference. In that rebuild the horizontal
// calculation refills the child list, which later steps read as raw pointers, so it must run
// before they do.
RectTransform& LayoutGroup::rectTransform() const { return *GetRectTransform(gameObject()); }

void LayoutGroup::SetDirty() {
    if (object().activeInHierarchy()) LayoutRebuilder::MarkLayoutForRebuild(object());
}

void LayoutGroup::OnEnable() { SetDirty(); }

void LayoutGroup::OnDisable() {
    // The parent's layout is marked, since it may have used this group's sizes; an object without
    // a parent has nothing to mark.
    if (object().parent()) LayoutRebuilder::MarkLayoutForRebuild(*object().parent());
}

void LayoutGroup::LateUpdate() {
    size_t count = 0;
    for (Object* child : object().children()) {
        if (!child->activeInHierarchy() || !GetRectTransform(child)) continue;
        bool ignored = false;
        for (auto* i : child->GetComponents<ILayoutIgnorer>())
            if (i->ignoreLayout()) ignored = true;
        if (!ignored) ++count;
    }
    Vector2 size = GetRectTransform(gameObject()) ? rectTransform().rect().size() : Vector2{};
    if (count == lastChildCount_ && size == lastSize_) return;
    // Stored before marking, so one change queues one rebuild rather than one every frame.
    lastChildCount_ = count;
    lastSize_ = size;
    SetDirty();
}

void LayoutGroup::CollectChildren() {
    rectChildren_.clear();
    for (Object* child : object().children()) {
        auto* rt = GetRectTransform(child);
        if (!rt || !child->activeInHierarchy()) continue;
        bool ignored = false;
        for (auto& c : child->components())
            if (auto* i = dynamic_cast<ILayoutIgnorer*>(c.get());
                i && c->enabled() && i->ignoreLayout())
                ignored = true;
        if (!ignored) rectChildren_.push_back(rt);
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal() { CollectChildren(); }

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

// Reads the anchor as a 3 by 3 grid in row order: value 5 gives 5 % 3 = 2, so 1 (right), and 5 / 3
// = 1, so 0.5 (middle).
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = axis == 0 ? rectTransform().rect().width : rectTransform().rect().height;
    // Negative when the content is too long, which moves centred or right-aligned content back
    // past the padding. With width 200, padding 10 + 10 and content 100, the surplus is 80, and
    // centring starts at 10 + 40 = 50.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vector2 sd = child.sizeDelta();
    if (size < 0) size = axis == 0 ? sd.x : sd.y;
    Vector2 amin = child.anchorMin(), amax = child.anchorMax(), ap = child.anchoredPosition();
    Vector2 pivot = child.pivot();
    if (axis == 0) {
        // With both anchors on one edge, sizeDelta is the size itself and no longer depends on the
        // parent's.
        amin.x = amax.x = 0;
        sd.x = size;
        ap.x = pos + size * pivot.x;
    } else {
        amin.y = amax.y = 1;
        sd.y = size;
        // Y grows upwards from the top anchor, so offsets are negative: pos 10, size 40 and pivot
        // 0.5 give -10 - 20 = -30.
        ap.y = -pos - size * (1 - pivot.y);
    }
    child.SetAnchors(amin, amax);
    child.SetSizeDelta(sd);
    child.SetAnchoredPosition(ap);
}

}  // namespace engine::ui
