// SPDX-License-Identifier: MIT
#include "src/world/optimization/VegetationLevels.h"

namespace Velmara3D::Optimization {

// Gives the names that the caller hides after showing every group. The lists do not simply grow:
// trees_03 is hidden at level 2, shown at 3 and 4, and hidden again at 5.
std::vector<std::string_view> HiddenVegetationGroups(int level) {
    switch (level) {
        case 1: return {"bushes"};
        case 2: return {"bushes", "trees_03", "trees_08"};
        case 3: return {"bushes", "trees_02", "trees_05", "trees_08"};
        case 4: return {"bushes", "trees_02", "trees_05", "trees_08", "trees_09"};
        case 5: return {"bushes", "hedges", "trees_02", "trees_03", "trees_05", "trees_08", "trees_09"};
        case 6: return {"vegetation"};
        default: return {};
    }
}

}  // namespace Velmara3D::Optimization
