// SPDX-License-Identifier: MIT
#pragma once
// What the interface helpers need from the scene's main camera (or, when there is none, the
// first camera found): projection of a world point to the screen and a view-frustum test.
// The camera layer installs it with Set and installs null before destroying it. Main thread
// only.

#include "engine/math/Vector.h"

namespace Velmara3D::UI::Basic {

class IUiCamera {
  public:
    virtual ~IUiCamera() = default;
    // Screen pixels (origin bottom-left) of a world point.
    virtual engine::Vector2 WorldToScreenPoint(engine::Vector3 world) const = 0;
    // Whether an axis-aligned box meets the view frustum.
    virtual bool IntersectsFrustum(engine::Vector3 center, engine::Vector3 size) const = 0;
};

struct UiCamera {
    static IUiCamera* Get() { return camera(); }
    static void Set(IUiCamera* c) { camera() = c; }

  private:
    static IUiCamera*& camera() {
        static IUiCamera* c = nullptr;
        return c;
    }
};

}  // namespace Velmara3D::UI::Basic
