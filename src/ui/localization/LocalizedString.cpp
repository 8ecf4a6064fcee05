// SPDX-License-Identifier: MIT
#include "src/ui/localization/LocalizedString.h"

namespace Velmara3D::UI::Basic::Localization {

// Leaves `id` unset for a null pointer, because a std::string cannot be built from one.
LocalizedString::LocalizedString(const char* textId) {
    if (textId != nullptr) id.emplace(textId);
}

}  // namespace Velmara3D::UI::Basic::Localization
