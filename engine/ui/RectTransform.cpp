// SPDX-License-Identifier: MIT
#include "engine/ui/RectTransform.h"

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {
// A canvas whose parent is not an interface object: it spans the screen.
const Canvas* RootCanvasOf(const RectTransform& t) {
    Object* p = t.object().parent();
    if (p && GetRectTransform(p)) return nullptr;
    return t.object().GetComponent<Canvas>();
}
}  // namespace

// Returns null for a null object as well as for one with a plain transform, so callers can pass
// `parent()` or an unset reference unchecked.
RectTransform* GetRectTransform(Object* o) { return o ? dynamic_cast<RectTransform*>(&o->transform()) : nullptr; }

Object* CreateUIObject(std::string name, Object* parent) {
    Object* o = Object::Create(std::move(name), parent);
    // The new object's transform is swapped for a RectTransform here; without this step
    // GetRectTransform, and so Place, would return null for it.
    if (o) o->ReplaceTransform(std::make_unique<RectTransform>(*o));
    return o;
}

RectTransform* Place(Object* o, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                     Vector2 anchoredPosition) {
    RectTransform* rt = GetRectTransform(o);
    if (!rt) return nullptr;
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
}

Vector2 RectTransform::parentSize() const {
    if (const Canvas* c = RootCanvasOf(*this)) {
        // Converts pixels to canvas units: a 1920 pixel wide screen at scale 2 is 960 units wide.
        // A scale of zero or less counts as 1, which keeps the division valid.
        float s = c->scaleFactor() > 0 ? c->scaleFactor() : 1;
        return {Screen::width / s, Screen::height / s};
    }
    if (auto* p = GetRectTransform(object().parent())) return p->rect().size();
    // With no interface parent the anchors span nothing, so `rect()` is exactly `sizeDelta_` in
    // size.
    return {};
}

Rect RectTransform::rect() const {
    // A root canvas ignores its own anchors, pivot and size delta and is centred on its origin.
    if (RootCanvasOf(*this)) {
        Vector2 s = parentSize();
        return {-s.x / 2, -s.y / 2, s.x, s.y};
    }
    Vector2 ps = parentSize();
    // Parent width 400, anchors 0.25 to 0.75 and size delta -20 give 400 * 0.5 - 20 = 180; with
    // pivot 0.5 the rectangle then starts at x = -90.
    Vector2 size{ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector3 RectTransform::localPosition() const {
    if (RootCanvasOf(*this)) {
        return {Screen::width / 2.0f, Screen::height / 2.0f, z_};
    }
    auto* p = GetRectTransform(object().parent());
    if (!p) return {anchoredPosition_.x, anchoredPosition_.y, z_};
    Rect pr = p->rect();
    // The reference point lies between the anchors at the pivot's fraction: anchors 0.2 and 0.6
    // with pivot 0.5 give 0.4, which in a parent spanning -200 to 200 is x = -40.
    Vector2 anchor{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                   anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * anchor.x + anchoredPosition_.x, pr.y + pr.height * anchor.y + anchoredPosition_.y, z_};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    // Only the difference is added, so the anchors' share of the position need not be worked out
    // again.
    Vector3 now = localPosition();
    anchoredPosition_ += Vector2{p.x - now.x, p.y - now.y};
    z_ = p.z;
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // The opposite corner must be read before `sizeDelta_` changes, since it is derived from it.
    // With corners at -40 and 60 and pivot 0.5, moving the lower one to 0 gives size delta 60 and
    // position 30, and the upper one stays at 60.
    Vector2 max = offsetMax();
    sizeDelta_ = max - v;
    anchoredPosition_ = v + Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 min = offsetMin();
    sizeDelta_ = v - min;
    anchoredPosition_ = min + Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}

void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    SetOffsetMin(insetMin);
    // Negated because an inset from the upper right points toward negative offsets: 10 on both
    // sides ends as size delta -20.
    SetOffsetMax(-insetMax);
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    // Solves the size formula of `rect()` for the size delta, leaving anchors and pivot position
    // alone.
    Vector2 ps = parentSize();
    if (horizontal)
        sizeDelta_.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.y + r.height, 0}),
            TransformPoint({r.x + r.width, r.y + r.height, 0}), TransformPoint({r.x + r.width, r.y, 0})};
}

bool RectTransform::ContainsWorldPoint(Vector2 p) const {
    // Testing in local space keeps the check a plain rectangle test even when the object is scaled
    // or rotated. Points on the edge count as inside.
    Vector3 local = InverseTransformPoint({p.x, p.y, 0});
    return rect().Contains({local.x, local.y});
}

}  // namespace engine::ui
