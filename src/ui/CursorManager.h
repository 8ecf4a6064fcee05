// SPDX-License-Identifier: MIT
#pragma once

namespace Velmara3D::UI {

// Shared cursor state of the windows.
class CursorManager {
public:
    // Set while a window resize drag runs, so that hover changes do not swap the cursor.
    static inline bool LockCursorImage = false;
};

}  // namespace Velmara3D::UI
