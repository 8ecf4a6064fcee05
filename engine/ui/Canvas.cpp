// SPDX-License-Identifier: MIT
#include "engine/ui/Canvas.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Gives the canvas object a RectTransform and keeps the root's local scale equal to the scale
// factor, with z left at 1.
void Canvas::Awake() {
    if (!GetRectTransform(gameObject())) object().ReplaceTransform(std::make_unique<RectTransform>(object()));
    if (isRootCanvas()) transform().SetLocalScale({scaleFactor_, scaleFactor_, 1});
}

void Canvas::SetScaleFactor(float s) {
    if (s <= 0 || s == scaleFactor_) return;
    scaleFactor_ = s;
    if (isRootCanvas()) transform().SetLocalScale({s, s, 1});
}

bool Canvas::isRootCanvas() const {
    Object* p = object().parent();
    // Only the direct parent's transform decides this, so a canvas under a plain RectTransform
    // object is not a root.
    return !(p && GetRectTransform(p));
}

Canvas* FindCanvas(Object* o) { return o ? o->GetComponentInParent<Canvas>(true) : nullptr; }

}  // namespace engine::ui
