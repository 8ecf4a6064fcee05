// SPDX-License-Identifier: MIT
#include "src/ui/WindowFrameBuilder.h"

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/CursorSetter.h"
#include "src/ui/WindowCaptionAdapter.h"
#include "src/ui/WindowDragger.h"
#include "src/ui/WindowResizer.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/ui/pages/PageAnimationManager.h"

namespace Velmara3D::UI {
namespace {

using engine::Vector2;
using engine::ui::RectTransform;

// Builds a window's object tree in code: the root with its page and Window components, then the
// caption bar, the content area and the resize handles. BuildWindowFrame drives the order and
// returns the parts callers need, while the helpers wire the Window's references as they create
// each object. The root must have a RectTransform before anything is placed, so
// MakeInterfaceObject runs first. BuildDimmedBackdrop stands apart and makes a fading layer with
// its own page.
constexpr float kHandleThickness = 8;
// Also the length that side handles give up at each end, so they meet the corner handles without
// overlapping them.
constexpr float kCornerSize = 14;

using engine::ui::Place;

engine::Object* BuildCaptionBar(engine::Object& root, Window& window, const WindowFrameOptions& o,
                                WindowFrameParts& parts) {
    engine::Object* bar = engine::ui::CreateUIObject("CaptionBar", &root);
    // The anchors span the full width, so a size of 0 in x means as wide as the window; only the
    // height is fixed.
    Place(bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, o.captionHeight});
    bar->AddComponent<engine::ui::Image>()->color = {0.16f, 0.18f, 0.22f, 1};
    bar->AddComponent<WindowDragger>()->window = &window;

    engine::Object* left = engine::ui::CreateUIObject("Left", bar);
    Place(left, {0, 0}, {0, 1}, {0, 0.5f}, {o.captionHeight, 0});
    engine::Object* icon = engine::ui::CreateUIObject("Icon", left);
    // The icon is a centred square of 60% of the bar height: a bar of 40 gives 24.
    Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {o.captionHeight * 0.6f, o.captionHeight * 0.6f});
    window.iconImage = icon->AddComponent<engine::ui::Image>();

    engine::Object* right = engine::ui::CreateUIObject("Right", bar);
    Place(right, {1, 0}, {1, 1}, {1, 0.5f}, {o.captionHeight, 0});
    if (o.closeButton) {
        engine::Object* close = engine::ui::CreateUIObject("CloseButton", right);
        // On stretched anchors a negative size shrinks the button: in a slot of 40 by 40 it
        // becomes 32 by 32, with 4 free on each side.
        Place(close, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-8, -8});
        close->AddComponent<engine::ui::Image>()->color = {0.75f, 0.3f, 0.3f, 1};
        // The listener holds a checked Ref, so a click after the window is gone does nothing.
        engine::Ref<Window> target(&window);
        close->AddComponent<engine::ui::Button>()->onClick.AddListener([target] {
            if (target) target->CloseWindow();
        });
        parts.closeButton = close;
    }

    engine::Object* caption = engine::ui::CreateUIObject("Caption", bar);
    // The width of 200 is only a start value; WindowCaptionAdapter replaces it. The centred
    // anchors and pivot matter, since the adapter's offsets count from the middle of the bar.
    Place(caption, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {200, 0});
    auto* text = caption->AddComponent<engine::ui::Text>();
    text->fontSize = 20;
    // The text takes no pointer hits, so a press on the caption reaches the bar, where the
    // WindowDragger sits.
    text->raycastTarget = false;
    window.captionText = caption->AddComponent<Basic::Localization::LocalizedText>();
    auto* adapter = caption->AddComponent<WindowCaptionAdapter>();
    adapter->leftLayout = left;
    adapter->rightLayout = right;
    adapter->totalLayout = bar;
    return bar;
}

void AddResizeHandle(engine::Object& root, const char* name, Vector2 edge) {
    engine::Object* h = engine::ui::CreateUIObject(name, &root);
    // Anchor the handle on the side (or corner) it moves; an axis it leaves spans the window.
    auto anchorOf = [](float e) { return e < 0 ? 0.0f : (e > 0 ? 1.0f : 0.5f); };
    Vector2 a{anchorOf(edge.x), anchorOf(edge.y)};
    bool corner = edge.x != 0 && edge.y != 0;
    // The left edge {-1, 0} gives the anchor {0, 0.5}; the last branch then spans y from 0 to 1
    // with size {8, -28}. On a window 300 high the handle is 272 high, leaving 14 for each corner.
    Vector2 min = a, max = a, size{kHandleThickness, kHandleThickness};
    if (corner) {
        size = {kCornerSize, kCornerSize};
    } else if (edge.x == 0) {
        min.x = 0;
        max.x = 1;
        size.x = -2 * kCornerSize;
    } else {
        min.y = 0;
        max.y = 1;
        size.y = -2 * kCornerSize;
    }
    // The anchor point also serves as the pivot, which keeps the handle inside the window's
    // border.
    Place(h, min, max, a, size);
    // Fully transparent: the image is there to give the pointer something to hit, not to be seen.
    h->AddComponent<engine::ui::Image>()->color = {1, 1, 1, 0};
    h->AddComponent<CursorSetter>();
    h->AddComponent<WindowResizer>()->edge = edge;
}

void AddResizeHandles(engine::Object& root) {
    AddResizeHandle(root, "ResizeLeft", {-1, 0});
    AddResizeHandle(root, "ResizeRight", {1, 0});
    AddResizeHandle(root, "ResizeBottom", {0, -1});
    AddResizeHandle(root, "ResizeTop", {0, 1});
    AddResizeHandle(root, "ResizeBottomLeft", {-1, -1});
    AddResizeHandle(root, "ResizeBottomRight", {1, -1});
    AddResizeHandle(root, "ResizeTopLeft", {-1, 1});
    AddResizeHandle(root, "ResizeTopRight", {1, 1});
}

}  // namespace

// An object that already has a RectTransform keeps it, so a second call changes nothing.
void MakeInterfaceObject(engine::Object& root) {
    if (!engine::ui::GetRectTransform(&root)) root.ReplaceTransform(std::make_unique<RectTransform>(root));
}

WindowFrameParts BuildWindowFrame(engine::Object& root, const WindowFrameOptions& o) {
    MakeInterfaceObject(root);
    Place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, o.size);
    root.AddComponent<engine::ui::Image>()->color = {0.1f, 0.11f, 0.13f, 1};  // opaque: nothing beneath shows through the text
    root.AddComponent<engine::ui::CanvasGroup>();
    // Window looks for this component on its own object when it opens or closes; without it
    // neither would have a page to act on.
    root.AddComponent<Basic::PageAnimationManager>();
    WindowFrameParts parts;
    Window* window = root.AddComponent<Window>();
    window->windowSize = o.size;
    window->minSize = o.minSize;
    window->maxSize = o.maxSize;
    window->canMove = o.canMove;
    window->canResize = o.canResize;
    parts.window = window;

    parts.captionBar = BuildCaptionBar(root, *window, o, parts);
    parts.content = engine::ui::CreateUIObject("Content", &root);
    // Leaves the caption's height free at the top: a window of 400 by 300 with a caption of 40 has
    // content of 400 by 260.
    engine::ui::GetRectTransform(parts.content)->Stretch({0, 0}, {0, o.captionHeight});
    // The handles come last so that, as later siblings, they lie in front of the bar and the
    // content at the borders.
    if (o.resizeHandles) AddResizeHandles(root);
    return parts;
}

// The backdrop becomes the root's newest child, so add it before whatever should appear in front
// of it. The caller opens and closes it through the returned page.
Basic::PageAnimationManager* BuildDimmedBackdrop(engine::Object& root) {
    engine::Object* background = engine::ui::CreateUIObject("Background", &root);
    engine::ui::GetRectTransform(background)->Stretch();
    background->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 0.45f};
    background->AddComponent<engine::ui::CanvasGroup>();
    auto* fade = background->AddComponent<Basic::PageAnimationManager>();
    fade->openingAnimationStyle = Basic::PageAnimationStyle::SimpleFade;
    fade->closingAnimationStyle = Basic::PageAnimationStyle::SimpleFade;
    return fade;
}

}  // namespace Velmara3D::UI
