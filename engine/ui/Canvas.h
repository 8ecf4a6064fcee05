// SPDX-License-Identifier: MIT
#pragma once
// The root of a tree of interface objects. A root canvas spans the screen:
// its rectangle is the screen size divided by `scaleFactor`, and world
// coordinates under it are screen pixels. Higher `sortingOrder` draws (and
// receives the pointer) above lower ones. A nested canvas follows its root's
// order unless `overrideSorting` is set: then its own `sortingOrder` applies
// to its subtree (pop-up lists and their click catchers use this).

#include "engine/core/Component.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting = false;
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    // Whether this canvas draws at all (a disabled component also hides it).
    bool isRootCanvas() const;

    void Awake() override;

private:
    float scaleFactor_ = 1;
    int sortingOrder_ = 0;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
};

// The nearest canvas at or above `o`, or null.
Canvas* FindCanvas(Object* o);

}  // namespace engine::ui
