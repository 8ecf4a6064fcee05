// SPDX-License-Identifier: MIT
#include "src/ui/Window.h"

#include "engine/core/Object.h"
#include "src/ui/ConfineInParent.h"
#include "src/ui/pages/PageAnimationManager.h"

namespace Velmara3D::UI {

// Treats the window's fields as the wanted state and applies them to its objects in every
// LateUpdate. Caption and icon come first, then the size, and confinement last because it must
// measure the new size. Opening and closing are passed to the page component on the same object.
engine::ui::RectTransform* Window::rectTransform() const { return engine::ui::GetRectTransform(gameObject()); }

void Window::OpenWindow() {
    if (auto* page = GetComponent<Basic::PageAnimationManager>()) page->OpenPage();
}

void Window::CloseWindow() {
    onWindowClosing.Invoke();
    if (auto* page = GetComponent<Basic::PageAnimationManager>()) page->ClosePage();
}

void Window::FromWindowSize() {
    if (auto* rt = rectTransform()) windowSize = rt->rect().size();
}

void Window::Start() {
    canvas = engine::ui::FindCanvas(gameObject());
    // The laid-out size replaces any windowSize set before the start; otherwise the first
    // LateUpdate would resize the window.
    FromWindowSize();
}

void Window::LateUpdate() {
    ShowCaptionAndIcon();
    auto* rt = rectTransform();
    if (rt && !ignoreSize) rt->SetSizeDelta(windowSize);
    if (constraintInParent) ConfineToParent();
}

void Window::ShowCaptionAndIcon() {
    if (iconImage) {
        iconImage->object().SetActive(!icon.empty());
        iconImage->sprite = icon;
    }
    if (captionText) {
        if (!(captionText->text == caption)) captionText->text = caption;
        if (auto* label = captionText->GetComponent<engine::ui::Text>()) label->alignment = captionTextAlignment;
    }
}

void Window::ConfineToParent() {
    auto* rt = rectTransform();
    auto* parent = engine::ui::GetRectTransform(object().parent());
    if (!rt || !parent) return;
    engine::ui::Rect area = parent->rect();
    RectPlacement placement{area.size(), rt->anchorMin(), rt->anchorMax(), rt->offsetMin(), rt->offsetMax(),
                            rt->pivot()};
    engine::Vector2 p = ConfineInParent(placement);
    // Moves the point from the parent's corner to its local origin: with area.x = -400, p.x = 100
    // becomes -300.
    rt->SetLocalPosition({p.x + area.x, p.y + area.y, 0});
}

}  // namespace Velmara3D::UI
