// SPDX-License-Identifier: MIT
#include "src/ui/MessageBox.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/MessageBoxOptionButton.h"
#include "src/ui/pages/PageAnimationManager.h"

namespace Velmara3D::UI {
namespace {

Basic::PageAnimationManager* PageOf(const engine::Ref<engine::Object>& o) {
    return o ? o->GetComponent<Basic::PageAnimationManager>() : nullptr;
}

}  // namespace

void MessageBox::Start() { SubscribeToWindow(); }

void MessageBox::SubscribeToWindow() {
    if (windowClosing_ || !window) return;
    windowClosing_ = window->onWindowClosing.Subscribe([this] { OnClose(); });
}

void MessageBox::SetProperties(const MessageBoxProperties& props) {
    if (!window) return;
    window->caption = props.title;
    window->canResize = false;
    window->canMove = false;
    window->icon = props.icon;
}

void MessageBox::Show(const MessageBoxProperties& props) {
    SubscribeToWindow();
    if (contentDisplay) contentDisplay->text = props.content;
    if (window) {
        window->caption = props.title;
        window->icon = props.icon;
    }
    properties = props;
    for (int i = 0; i < static_cast<int>(properties.messageBoxOptions.size()); ++i) AddOptionButton(i);
    if (optionButtonTransformParent) engine::ui::LayoutRebuilder::ForceRebuild(*optionButtonTransformParent);
    if (window) window->OpenWindow();
    ScrollContentToTop();
    if (auto* page = PageOf(background)) page->OpenPage();
}

engine::Routine MessageBox::Show(std::function<void(int)> resultCallback, MessageBoxProperties props) {
    engine::Ref<MessageBox> self(this);
    Show(props);
    _result = std::move(resultCallback);
    // Named first: a temporary lambda holding a captured handle inside the co_await expression
    // is destroyed twice by the compiler in use.
    auto closingOrGone = [self] { return !self || self->_close; };
    co_await engine::Until(closingOrGone);
}

void MessageBox::AddOptionButton(int index) {
    if (!optionButtonTransformParent) return;
    engine::Object* button = runtime().Instantiate(optionButtonTemplate, optionButtonTransformParent.get());
    if (!button) return;
    engine::Ref<MessageBox> self(this);
    auto click = ConfigureOptionButton(*button, properties.messageBoxOptions[static_cast<size_t>(index)],
                                       [self, index] {
                                           if (self) self->OnOptionClick(index);
                                       });
    optionClicks_.push_back(std::move(click));
}

void MessageBox::OnOptionClick(int index) {
    // A second click while the box is already closing must not report again.
    if (_returned || _close) return;
    // Marked first: a callback that closes its own box must not make the close
    // run the default option as well.
    _returned = true;
    const auto callback = properties.messageBoxOptions[static_cast<size_t>(index)].callback;
    const auto result = _result;
    engine::Ref<MessageBox> self(this);
    if (callback) callback();
    if (!self) {
        // The callback destroyed the box at once; the click is still what the caller hears.
        if (result) result(index);
        return;
    }
    if (_result) _result(index);
    if (window && !_close) window->CloseWindow();
}

void MessageBox::OnDestroy() {
    // Destroyed before it closed (its scene unloaded, its canvas removed): the caller still
    // hears the default option, as on a close without a click. No option callback runs:
    // what it would touch may be going away with the box.
    if (_close || _returned) return;
    _close = true;
    if (_result) _result(properties.defaultOption);
}

void MessageBox::OnClose() {
    // The window may be asked to close more than once; the result goes out only the first time.
    if (_close) return;
    if (!_returned) {
        if (properties.HasValidDefault()) {
            const auto& option = properties.messageBoxOptions[static_cast<size_t>(properties.defaultOption)];
            if (option.callback) option.callback();
        } else if (!properties.messageBoxOptions.empty()) {
            engine::Log::Warning("[MessageBox.OnClose] defaultOption " + std::to_string(properties.defaultOption) +
                                 " is outside the " + std::to_string(properties.messageBoxOptions.size()) +
                                 " options; no option callback runs.");
        }
        if (_result) _result(properties.defaultOption);
    }
    engine::Ref<engine::Object> self(gameObject());
    auto* page = PageOf(background);
    if (page && background->activeInHierarchy()) {
        backgroundClosed_ = page->onPageClosed.Subscribe([self] {
            if (self) self->runtime().Destroy(self.get());
        });
        page->ClosePage();
    } else {
        // A background that cannot play its closing would never report the end of it.
        runtime().Destroy(gameObject());
    }
    _close = true;
}

void MessageBox::ScrollContentToTop() {
    // The body's size is known only after its layout: rebuilt now so the scroll view can start
    // at the first line.
    if (!scrollRect) return;
    if (scrollRect->content) engine::ui::LayoutRebuilder::ForceRebuild(*scrollRect->content);
    scrollRect->SetVerticalNormalizedPosition(1);
}

void MessageBox::ShowTest() {
    std::vector<MessageBoxOptionsProperties> options{{"是", nullptr, nullptr}, {"否", nullptr, nullptr},
                                                     {"取消", nullptr, nullptr}};
    MessageBoxProperties props("测试信息！", nullptr, "测试", nullptr, "", std::move(options), 2);
    SetProperties(props);
    Show(props);
}

}  // namespace Velmara3D::UI
