// SPDX-License-Identifier: MIT
#pragma once
// Something the information panel can show: a building, or a single place.
// Implemented by scene components (the panel and the navigation mode keep an
// engine::Ref<IInspectable>, which needs the implementer to be a Component).
// Main thread only; the values are read when the panel is initialised.

#include <vector>

#include "engine/core/Object.h"
#include "src/ui/localization/LocalizedString.h"

namespace Velmara3D::Functions::Inspection {

class FocalPoint;

class IInspectable {
  public:
    virtual ~IInspectable() = default;

    // The inspectable's own scene object (saved mode states name it by its
    // instance id).
    virtual engine::Object* Object() const = 0;
    // Title and body text of the panel.
    virtual UI::Basic::Localization::LocalizedString Name() const = 0;
    virtual UI::Basic::Localization::LocalizedString Description() const = 0;
    // Whether the panel shows its first and second mode button.
    virtual bool CanViewInSandBoxMode() const = 0;
    virtual bool CanViewInBuildingInspectionMode() const = 0;
    // The navigation destinations, in order; empty for none. The pointers are
    // live when returned and are not kept by the callee's caller across frames.
    virtual std::vector<FocalPoint*> DestinationTargets() const = 0;
};

}  // namespace Velmara3D::Functions::Inspection
