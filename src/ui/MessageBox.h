// SPDX-License-Identifier: MIT
#pragma once
// One modal message box: a Window with caption, optional icon, a scrollable body and one
// button per option, over a dimming background that has its own page animation.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "src/ui/MessageBoxProperties.h"
#include "src/ui/Window.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::UI {

// On the message box template. The box owns itself: it destroys its whole object when its
// background has finished closing.
//
// Order of a click on option i: the option's callback, then the result callback with i, then
// the window closes (OnClose). Closing without a click (the close control, or
// Window::CloseWindow by code) runs the default option's callback and reports `defaultOption`
// instead. Either way the result is delivered exactly once, before `_close` is set; the caller
// of the step-routine form is resumed after that, while the closing animation still plays.
// Main thread only.
class MessageBox : public engine::Component {
public:
    engine::Ref<Window> window;
    engine::Ref<engine::Object> background;  // carries a PageAnimationManager
    engine::Ref<engine::ui::ScrollRect> scrollRect;  // the scroll view around the body
    engine::Ref<Basic::Localization::LocalizedText> contentDisplay;
    std::string optionButtonTemplate;        // template id of one option button
    engine::Ref<engine::Object> optionButtonTransformParent;
    MessageBoxProperties properties;
    bool _returned = false;  // an option button was clicked
    bool _close = false;     // the box has started closing
    std::function<void(int)> _result;

    // Caption and icon of the window; a box can be neither resized nor moved.
    void SetProperties(const MessageBoxProperties& props);
    // Builds the option buttons and opens the window and the background.
    void Show(const MessageBoxProperties& props);
    // Step routine: Show, keep `resultCallback` for the result, then wait until the box has
    // started closing (or is gone).
    engine::Routine Show(std::function<void(int)> resultCallback, MessageBoxProperties props);
    // Handler of the window's closing event.
    void OnClose();
    // Fills the developer test box.
    void ShowTest();

    void Start() override;
    void OnDestroy() override;

private:
    void SubscribeToWindow();
    void AddOptionButton(int index);
    void OnOptionClick(int index);
    void ScrollContentToTop();

    engine::Subscription windowClosing_;
    engine::Subscription backgroundClosed_;
    std::vector<engine::Subscription> optionClicks_;
};

}  // namespace Velmara3D::UI
