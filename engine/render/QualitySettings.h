// SPDX-License-Identifier: MIT
#pragma once
// Process-wide drawing settings that the settings page changes: the quality
// level (an index into the scenes' quality list; code that hides objects by
// quality reads it) and the vertical-sync count (0: present at once, 1: wait
// for every display refresh, 2: every second one). The window applies
// `vSyncCount` before presenting each frame, and likewise `fullScreen` (the
// desktop's full screen at its own resolution, or the window; an offscreen
// headless window only records it); the frame-rate limit itself is
// the runtime's target frame rate (Runtime::SetTargetFrameRate, <= 0: none).
// Main thread only.

namespace engine::render {

struct QualitySettings {
    static inline int qualityLevel = 0;
    static inline int vSyncCount = 1;
    static inline bool fullScreen = false;
};

}  // namespace engine::render
