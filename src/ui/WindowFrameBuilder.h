// SPDX-License-Identifier: MIT
#pragma once
// Builds the standard frame of a window on an interface object: caption bar with icon, caption
// and close control, a content area, and the eight resize handles. Used by the templates of
// message boxes, dialogs and tool windows.

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/ui/Window.h"
#include "src/ui/pages/PageAnimationManager.h"

namespace Velmara3D::UI {

struct WindowFrameOptions {
    engine::Vector2 size{480, 300};  // canvas units
    engine::Vector2 minSize{240, 160};
    engine::Vector2 maxSize{1600, 1000};
    bool canMove = true;
    bool canResize = true;
    bool closeButton = true;          // a close control in the caption bar
    bool resizeHandles = true;        // the eight edge and corner handles
    float captionHeight = 40;
};

struct WindowFrameParts {
    Window* window = nullptr;
    engine::Object* captionBar = nullptr;
    engine::Object* content = nullptr;      // fills the window below the caption bar
    engine::Object* closeButton = nullptr;  // null without one
};

// `root` must be an interface object (a RectTransform). Adds to it an Image, a CanvasGroup, a
// PageAnimationManager and the Window, anchored at the parent's centre with `size`; the close
// control calls Window::CloseWindow. Call it while `root` is being built (inactive).
WindowFrameParts BuildWindowFrame(engine::Object& root, const WindowFrameOptions& options);

// Adds the dimming backdrop of a modal dialog under `root`: an object named
// "Background" that fills it, dark and half transparent, opening and closing
// as a fading page. Returns its page.
Basic::PageAnimationManager* BuildDimmedBackdrop(engine::Object& root);

// Gives a template root built by the runtime (which has a plain transform) a RectTransform.
void MakeInterfaceObject(engine::Object& root);

}  // namespace Velmara3D::UI
