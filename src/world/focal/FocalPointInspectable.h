// SPDX-License-Identifier: MIT
#pragma once
// A focal point that belongs to no building, seen as an inspectable of its
// own: the panel shows the point's name and detail, no mode buttons and the
// point itself as the one destination. Added beside the FocalPoint on its
// object when its panel is first opened. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/world/focal/FocalPoint.h"
#include "src/world/focal/IInspectable.h"

namespace Velmara3D::Functions::Inspection {

class FocalPointInspectable : public engine::Component, public IInspectable {
  public:
    engine::Ref<FocalPoint> point;

    engine::Object* Object() const override { return &object(); }
    UI::Basic::Localization::LocalizedString Name() const override;
    UI::Basic::Localization::LocalizedString Description() const override;
    bool CanViewInSandBoxMode() const override { return false; }
    bool CanViewInBuildingInspectionMode() const override { return false; }
    std::vector<FocalPoint*> DestinationTargets() const override;
};

}  // namespace Velmara3D::Functions::Inspection
