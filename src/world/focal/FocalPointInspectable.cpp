// SPDX-License-Identifier: MIT
#include "src/world/focal/FocalPointInspectable.h"

namespace Velmara3D::Functions::Inspection {

// Answers from the referenced focal point at the moment of each call, so a point that has since
// been destroyed yields default texts and an empty destination list instead of a dangling access.
UI::Basic::Localization::LocalizedString FocalPointInspectable::Name() const {
    const FocalPoint* p = point.get();
    return p ? p->pointNameTextId : UI::Basic::Localization::LocalizedString{};
}

UI::Basic::Localization::LocalizedString FocalPointInspectable::Description() const {
    const FocalPoint* p = point.get();
    return p ? p->pointDescription : UI::Basic::Localization::LocalizedString{};
}

std::vector<FocalPoint*> FocalPointInspectable::DestinationTargets() const {
    if (FocalPoint* p = point.get()) return {p};
    return {};
}

}  // namespace Velmara3D::Functions::Inspection
