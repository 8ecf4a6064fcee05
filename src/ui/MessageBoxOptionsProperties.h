// SPDX-License-Identifier: MIT
#pragma once
// One button of a message box: its text, what it does and its colour.

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "src/ui/localization/LocalizedString.h"

namespace Velmara3D::UI {

// A plain record built by the caller; the callback is the caller's and may be empty.
struct MessageBoxOptionsProperties {
    using LocalizedString = Basic::Localization::LocalizedString;

    LocalizedString content;         // the button text
    std::function<void()> callback;  // run when this option is taken; may be empty
    engine::Color color = engine::Color::White();

    MessageBoxOptionsProperties() = default;
    // White button.
    MessageBoxOptionsProperties(std::string contentId, LocalizedString::Parameters contentParameters,
                                std::function<void()> optionCallback)
        : content(std::move(contentId), std::move(contentParameters)),
          callback(std::move(optionCallback)) {}
    MessageBoxOptionsProperties(std::string contentId, LocalizedString::Parameters contentParameters,
                                std::function<void()> optionCallback, engine::Color buttonColor)
        : content(std::move(contentId), std::move(contentParameters)),
          callback(std::move(optionCallback)),
          color(buttonColor) {}
};

}  // namespace Velmara3D::UI
