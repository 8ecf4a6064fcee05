// SPDX-License-Identifier: MIT
#pragma once
// Fits a window's caption text between the left and right parts of its caption bar.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Velmara3D::UI {

// On the caption text. Every frame, with the text, its rectangle and `totalLayout` present:
// the caption is as wide as the bar minus its left and right parts (absent parts count 0) and
// sits between them; with `forceMiddle` it is centred on the bar, as wide as the bar minus
// twice the larger part. When something is missing it takes the text and its rectangle from
// its own object and waits for the next frame. Widths in canvas units. Main thread only.
class WindowCaptionAdapter : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _captionText;
    engine::ui::RectTransform* _rectTransform = nullptr;
    // Objects whose rectangles are the bar's left part, right part and the whole bar.
    engine::Ref<engine::Object> leftLayout, rightLayout, totalLayout;
    float _total = 0, _left = 0, _right = 0;  // widths measured last frame
    bool forceMiddle = false;

    void Update() override;
};

}  // namespace Velmara3D::UI
