// SPDX-License-Identifier: MIT
#include "src/ui/MessageBoxOptionButton.h"

#include "engine/ui/Button.h"
#include "src/ui/widgets/ButtonExtension.h"

namespace Velmara3D::UI {

engine::Subscription ConfigureOptionButton(engine::Object& button, const MessageBoxOptionsProperties& option,
                                           std::function<void()> onClick) {
    if (auto* styled = button.GetComponent<Basic::ButtonExtension>()) {
        styled->text = option.content;
        styled->useIcon = false;
        styled->buttonColor = option.color;
    }
    auto* clickable = button.GetComponent<engine::ui::Button>();
    if (!clickable) return {};
    return clickable->onClick.Subscribe(std::move(onClick));
}

}  // namespace Velmara3D::UI
