// SPDX-License-Identifier: MIT
#pragma once
// Which vegetation groups each plants-rendering level hides, after every
// group has been shown again. Levels 0 (nothing) to 6 (the whole
// "vegetation" root); any other level hides nothing.

#include <string_view>
#include <vector>

namespace Velmara3D::Optimization {

inline constexpr int kMinVegetationLevel = 0;
inline constexpr int kMaxVegetationLevel = 6;

// Names out of World::kVegetationGroupNames, in the table's order.
std::vector<std::string_view> HiddenVegetationGroups(int level);

}  // namespace Velmara3D::Optimization
