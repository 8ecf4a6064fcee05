// SPDX-License-Identifier: MIT
#include "src/ui/MessageBoxOptionButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::UI {

engine::Subscription ConfigureOptionButton(engine::Object& button, const MessageBoxOptionsProperties& option,
                                           std::function<void()> onClick) {
    if (auto* label = button.GetComponentInChildren<Basic::Localization::LocalizedText>(true))
        label->text = option.content;
    if (engine::Object* icon = button.Find("Icon")) icon->SetActive(false);
    if (auto* image = button.GetComponent<engine::ui::Image>()) image->color = option.color;
    auto* clickable = button.GetComponent<engine::ui::Button>();
    if (!clickable) return {};
    return clickable->onClick.Subscribe(std::move(onClick));
}

}  // namespace Velmara3D::UI
