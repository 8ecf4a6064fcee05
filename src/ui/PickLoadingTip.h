// SPDX-License-Identifier: MIT
#pragma once
// Which loading tip to show next.

#include <functional>
#include <optional>

namespace Velmara3D::UI {

// Draws an index in [0, count) with `draw(count)` (which must return a value in that range),
// drawing again while there is more than one tip and the index equals `current`, so a tip never
// shows twice in a row unless it is the only one. No tips give no index (the panel then shows
// without a tip).
std::optional<int> PickLoadingTip(int count, int current, const std::function<int(int)>& draw);

}  // namespace Velmara3D::UI
