// SPDX-License-Identifier: MIT
#include "src/ui/MessageBoxOptionButton.h"

#include "engine/ui/Button.h"
#include "src/ui/widgets/ButtonExtension.h"

namespace Velmara3D::UI {
namespace {
// A label that stays readable on the option's colour: dark on light buttons
// (a plain option is white), white on dark ones.
engine::Color LabelColorFor(engine::Color button) {
    float luminance = 0.2126f * button.r + 0.7152f * button.g + 0.0722f * button.b;
    return luminance > 0.6f ? engine::Color{0.12f, 0.13f, 0.15f, 1} : engine::Color::White();
}
}  // namespace

engine::Subscription ConfigureOptionButton(engine::Object& button, const MessageBoxOptionsProperties& option,
                                           std::function<void()> onClick) {
    if (auto* styled = button.GetComponent<Basic::ButtonExtension>()) {
        styled->text = option.content;
        styled->useIcon = false;
        styled->buttonColor = option.color;
        styled->textColor = LabelColorFor(option.color);
    }
    auto* clickable = button.GetComponent<engine::ui::Button>();
    if (!clickable) return {};
    return clickable->onClick.Subscribe(std::move(onClick));
}

}  // namespace Velmara3D::UI
