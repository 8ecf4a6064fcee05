// SPDX-License-Identifier: MIT
#pragma once
// The parameter the navigation mode is entered with: the destination and
// what it belongs to (a building, a lone place, or none). Passed by value in
// a Modes::ModeParameter; the handles read as none once their targets go.

#include "engine/core/Ref.h"
#include "src/world/focal/IInspectable.h"

namespace Velmara3D::Functions::Inspection {

class FocalPoint;

struct NavigationDestination {
    engine::Ref<FocalPoint> focalPoint;
    engine::Ref<IInspectable> belonging;
};

}  // namespace Velmara3D::Functions::Inspection
