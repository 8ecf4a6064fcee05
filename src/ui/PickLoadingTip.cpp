// SPDX-License-Identifier: MIT
#include "src/ui/PickLoadingTip.h"

namespace Velmara3D::UI {

// Redraws on a repeat of the current tip, except with a single tip, where that could loop forever.
std::optional<int> PickLoadingTip(int count, int current, const std::function<int(int)>& draw) {
    if (count <= 0) return std::nullopt;
    int index = draw(count);
    while (count != 1 && index == current) index = draw(count);
    return index;
}

}  // namespace Velmara3D::UI
