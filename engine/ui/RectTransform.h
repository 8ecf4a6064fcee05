// SPDX-License-Identifier: MIT
#pragma once
// The transform of an interface object: a rectangle placed in its parent's
// rectangle by anchors (fractions of the parent), a pivot (fraction of its own
// rectangle), an anchored position (pivot relative to the anchor reference
// point) and a size delta (size beyond the anchors' span). Under a root canvas
// world coordinates are screen pixels (origin bottom-left, y up).

#include <array>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectTransform : public Transform {
public:
    explicit RectTransform(Object& owner) : Transform(owner) {}

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(Vector2 v) { pivot_ = v; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
    // Stretches to fill the parent with these insets (left/bottom, right/top).
    void Stretch(Vector2 offsetMin = {}, Vector2 offsetMax = {});

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    // The parent's rectangle size (the canvas size for a root canvas).
    Vector2 parentSize() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // True when the world-space point lies inside the rectangle.
    bool ContainsWorldPoint(Vector2 p) const;

    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 p) override;

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    float z_ = 0;
};

// The RectTransform of `o`, or null when it has a plain Transform.
RectTransform* GetRectTransform(Object* o);
// Creates an interface object (with a RectTransform) under `parent`.
Object* CreateUIObject(std::string name, Object* parent);
// Sets anchors, pivot, size delta and anchored position of `o`'s rectangle in
// one call (template builders); returns it, or null for a plain object.
RectTransform* Place(Object* o, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                     Vector2 anchoredPosition = {});

}  // namespace engine::ui
