// SPDX-License-Identifier: MIT
#include "src/ui/WindowCaptionAdapter.h"

#include <algorithm>

namespace Velmara3D::UI {
namespace {

// Measures the bar and its side parts each frame, then sizes and places the caption in the space
// left. The first complete frame only follows one that has fetched the text and rectangle.
float WidthOf(const engine::Ref<engine::Object>& o) {
    auto* rt = engine::ui::GetRectTransform(o.get());
    return rt ? rt->rect().width : 0;
}

}  // namespace

void WindowCaptionAdapter::Update() {
    auto* total = engine::ui::GetRectTransform(totalLayout.get());
    if (!_captionText || !_rectTransform || !total) {
        _captionText = GetComponent<engine::ui::Text>();
        _rectTransform = engine::ui::GetRectTransform(gameObject());
        return;
    }
    _total = total->rect().width;
    _left = WidthOf(leftLayout);
    _right = WidthOf(rightLayout);
    if (forceMiddle) {
        // Bar 400, left 40, right 100: the width is 200, clear of both parts.
        _rectTransform->SetSizeWithCurrentAnchors(true, _total - 2 * std::max(_left, _right));
        _rectTransform->SetAnchoredPosition({0, 0});
    } else {
        _rectTransform->SetSizeWithCurrentAnchors(true, _total - _left - _right);
        // With the same numbers the width is 260 and the centre moves by -30, towards the narrower
        // part.
        _rectTransform->SetAnchoredPosition({(_left - _right) * 0.5f, 0});
    }
}

}  // namespace Velmara3D::UI
