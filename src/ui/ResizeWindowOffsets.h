// SPDX-License-Identifier: MIT
#pragma once
// The offsets of a window being resized from one of its edge or corner handles.

#include "engine/math/Vector.h"

namespace Velmara3D::UI {

// What the window looked like when the resize drag began.
struct ResizeOrigin {
    engine::Vector2 offsetMin;  // lower-left offset from the anchors
    engine::Vector2 offsetMax;  // upper-right offset from the anchors
    engine::Vector2 size;       // width and height
};

struct ResizedOffsets {
    engine::Vector2 offsetMin;
    engine::Vector2 offsetMax;
};

// New offsets after the pointer moved by `delta` canvas units since the drag began. `edge`
// names the handle per axis: -1 moves the lower (left, bottom) side, 1 the upper (right, top)
// side, 0 neither. The moved side stops where the size would leave [minSize, maxSize]; the
// other side stays where it was, even when the window started outside those limits. A maximum
// below the minimum counts as the minimum.
ResizedOffsets ResizeWindowOffsets(const ResizeOrigin& origin, engine::Vector2 edge,
                                   engine::Vector2 delta, engine::Vector2 minSize,
                                   engine::Vector2 maxSize);

}  // namespace Velmara3D::UI
