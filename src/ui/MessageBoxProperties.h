// SPDX-License-Identifier: MIT
#pragma once
// What one message box shows: body, caption, icon, buttons and the option that counts as
// chosen when the box closes without a click.

#include <string>
#include <vector>

#include "src/ui/MessageBoxOptionsProperties.h"
#include "src/ui/localization/LocalizedString.h"

namespace Velmara3D::UI {

// A plain record built by the caller, one per box.
struct MessageBoxProperties {
    using LocalizedString = Basic::Localization::LocalizedString;

    LocalizedString content;  // body text
    LocalizedString title;    // caption of the box's window
    std::string icon;         // picture id of the caption icon; empty hides the icon
    // The buttons in display order; the index in this array is the result value.
    std::vector<MessageBoxOptionsProperties> messageBoxOptions;
    // Index of the option taken when the box closes without a click. Should be a valid index
    // whenever the array is not empty; an index outside it runs no option callback and is
    // reported to the result callback as it stands.
    int defaultOption = 0;

    MessageBoxProperties() = default;
    MessageBoxProperties(std::string contentId, LocalizedString::Parameters contentParameters,
                         std::string titleId, LocalizedString::Parameters titleParameters,
                         std::string iconId, std::vector<MessageBoxOptionsProperties> options,
                         int defaultOptionIndex)
        : content(std::move(contentId), std::move(contentParameters)),
          title(std::move(titleId), std::move(titleParameters)),
          icon(std::move(iconId)),
          messageBoxOptions(std::move(options)),
          defaultOption(defaultOptionIndex) {}

    // True when `defaultOption` names one of the options.
    bool HasValidDefault() const {
        return defaultOption >= 0 && defaultOption < static_cast<int>(messageBoxOptions.size());
    }
};

}  // namespace Velmara3D::UI
