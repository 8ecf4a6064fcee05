// SPDX-License-Identifier: MIT
#pragma once
// How the focal points reach the buildings, which are built on top of them:
// the buildings' registry fills these two hooks when it wakes and clears them
// when it goes. Unset hooks read as "no building". Main thread only.

#include <functional>
#include <string>

#include "src/modes/Mode.h"

namespace Velmara3D::Functions::Inspection {

class IInspectable;

struct BuildingLookup {
    // The parameter the building-inspection mode is entered with for the
    // building of `buildingId` (its controller, or an empty parameter when no
    // building has that id).
    static inline std::function<Modes::ModeParameter(const std::string& buildingId)> inspectionParameter;
    // The building of `buildingId` as an inspectable, or null.
    static inline std::function<IInspectable*(const std::string& buildingId)> findInspectable;

    static Modes::ModeParameter InspectionParameter(const std::string& buildingId) {
        return inspectionParameter ? inspectionParameter(buildingId) : Modes::ModeParameter{};
    }
    static IInspectable* FindInspectable(const std::string& buildingId) {
        return findInspectable && !buildingId.empty() ? findInspectable(buildingId) : nullptr;
    }
};

}  // namespace Velmara3D::Functions::Inspection
