// SPDX-License-Identifier: MIT
#pragma once
// Size of the drawing surface in pixels (the window, the offscreen target, or
// a fixed size on the server and in tests). Screen coordinates have their
// origin at the bottom-left corner, y up. Main thread only.

namespace engine {

struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpi = 96;
};

}  // namespace engine
