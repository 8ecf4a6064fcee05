// SPDX-License-Identifier: MIT
#pragma once

namespace Velmara3D::UI::Basic {

// How a page opens or closes. A value outside this list (configuration data may hold one)
// opens or closes at once, without an animation.
enum class PageAnimationStyle { ZoomPop = 0, SimpleFade = 1, Slide = 2 };

}  // namespace Velmara3D::UI::Basic
