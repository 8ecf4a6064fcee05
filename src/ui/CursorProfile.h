// SPDX-License-Identifier: MIT
#pragma once
// The resize and move cursor pictures, and the pointer cursor the program shows.

#include <string>

#include "engine/math/Vector.h"

namespace Velmara3D::UI {

// Configuration data (picture ids). The static part records the cursor to show; the platform
// layer reads `currentCursor` and `currentHotspot` when it draws the pointer.
struct CursorProfile {
    std::string cursorUpDown;
    std::string cursorLeftRight;
    std::string cursorLeftOblique;
    std::string cursorRightOblique;
    std::string cursorMove;

    // Hotspot of every cursor picture, in picture pixels from its top-left corner.
    static constexpr engine::Vector2 kCursorHotspot{16, 16};

    // Shows `picture` as the pointer cursor with its hotspot at kCursorHotspot.
    static void SetCursor(const std::string& picture) {
        currentCursor = picture;
        currentHotspot = kCursorHotspot;
    }
    // Back to the system cursor: no picture, hotspot (0, 0).
    static void SetDefaultCursor() {
        currentCursor.clear();
        currentHotspot = {};
    }

    static inline std::string currentCursor;  // empty: the system cursor
    static inline engine::Vector2 currentHotspot{};
};

}  // namespace Velmara3D::UI
