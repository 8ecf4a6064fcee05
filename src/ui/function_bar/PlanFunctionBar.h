// SPDX-License-Identifier: MIT
#pragma once
// The row of buttons and separators the function bar shows for its registered groups.

#include <memory>
#include <vector>

#include "src/ui/function_bar/FunctionGroup.h"

namespace Velmara3D::UI {

struct FunctionBarEntry {
    enum class Kind { Separator, Button };
    Kind kind = Kind::Button;
    std::shared_ptr<FunctionGroup> group;  // the group the entry belongs to
    std::shared_ptr<FunctionUnit> unit;    // the unit of a button; null for a separator
};

// Groups in list order (index 0 is the newest); groups with the multiplayer id are left out
// unless `inMultiplayerMode`. Every visible group but the first that has units is preceded by
// a separator, then one button per unit in order. Null groups and null units are skipped.
std::vector<FunctionBarEntry> PlanFunctionBar(const std::vector<std::shared_ptr<FunctionGroup>>& groups,
                                              bool inMultiplayerMode);

}  // namespace Velmara3D::UI
