// SPDX-License-Identifier: MIT
#pragma once
// The in-canvas frame of message boxes, dialogs and tool windows: caption with an optional
// icon, a size it keeps, optional moving and resizing (by WindowDragger and WindowResizer on
// its caption bar and handles) and optional confinement inside its parent.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/localization/LocalizedString.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::UI {

// A window opens and closes only through the PageAnimationManager on its own object; Open and
// Close change no field of the window. Every frame (late in the frame, after pointer handling
// and Update) the caption and icon are shown, `windowSize` becomes the rectangle's size delta
// unless `ignoreSize`, and with `constraintInParent` the window is moved back inside its
// parent. Sizes are in canvas units. Main thread only.
class Window : public engine::Component {
public:
    using LocalizedString = Basic::Localization::LocalizedString;

    engine::Ref<Basic::Localization::LocalizedText> captionText;
    // The nearest canvas at or above the window, taken at start; its scale factor converts
    // pointer motion into canvas units.
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup, background, captionBar;  // scene data
    engine::Ref<engine::ui::Image> iconImage;
    LocalizedString caption;
    engine::Vector2 windowSize{400, 300};
    engine::Vector2 minSize{100, 100};
    engine::Vector2 maxSize{1920, 1080};
    std::string icon;  // picture id; empty: no icon
    // Alignment of the caption text (the text keeps its own vertical placement choice).
    engine::ui::TextAnchor captionTextAlignment = engine::ui::TextAnchor::MiddleCenter;
    bool canResize = true;
    bool canMove = true;
    bool constraintInParent = true;
    bool ignoreSize = false;
    engine::Event<> onWindowClosing;  // raised by CloseWindow before the page closes

    // This object's rectangle (null if the object is not an interface object).
    engine::ui::RectTransform* rectTransform() const;

    // Opens the page of this object.
    void OpenWindow();
    // Raises onWindowClosing, then closes the page of this object.
    void CloseWindow();
    // windowSize := the rectangle's current width and height.
    void FromWindowSize();

    void Start() override;
    void LateUpdate() override;

private:
    void ShowCaptionAndIcon();
    void ConfineToParent();
};

}  // namespace Velmara3D::UI
