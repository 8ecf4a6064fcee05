// SPDX-License-Identifier: MIT
#include "src/ui/function_bar/PlanFunctionBar.h"

namespace Velmara3D::UI {

// Flattens the groups into one row of entries, carrying over the shared pointers of each group and
// unit, so the plan holds no copies of them.
std::vector<FunctionBarEntry> PlanFunctionBar(const std::vector<std::shared_ptr<FunctionGroup>>& groups,
                                              bool inMultiplayerMode) {
    std::vector<FunctionBarEntry> entries;
    bool first = true;
    for (const auto& group : groups) {
        if (!group) continue;
        if (!inMultiplayerMode && group->groupId == kMultiplayerGroupId) continue;
        // Skipped groups never reach the reset of `first`, so a null or hidden leading group
        // leaves no separator at the start of the row.
        if (!first && !group->functions.empty())
            entries.push_back({FunctionBarEntry::Kind::Separator, group, nullptr});
        first = false;
        for (const auto& unit : group->functions)
            if (unit) entries.push_back({FunctionBarEntry::Kind::Button, group, unit});
    }
    return entries;
}

}  // namespace Velmara3D::UI
