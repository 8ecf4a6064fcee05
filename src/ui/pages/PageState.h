// SPDX-License-Identifier: MIT
#pragma once

namespace Velmara3D::UI::Basic {

// Where a page is in its open/close cycle. Other parts wait on these values.
enum class PageState { Closed = 0, Opening = 1, Open = 2, Closing = 3 };

}  // namespace Velmara3D::UI::Basic
