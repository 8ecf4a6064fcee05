// SPDX-License-Identifier: MIT
#pragma once

namespace Velmara3D::UI {

// Where the global loading panel is in its fade cycle (the same values as a page's state).
enum class LoadingPanelState { Closed = 0, Opening = 1, Open = 2, Closing = 3 };

}  // namespace Velmara3D::UI
