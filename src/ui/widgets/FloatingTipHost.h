// SPDX-License-Identifier: MIT
#pragma once
// What floating tips need from the interface hub: its main canvas, the template of a tip and
// the tip's offset from the pointer. The hub installs itself with Set and must install null
// before it is destroyed; until then tips show nothing. Main thread only.

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace Velmara3D::UI::Basic {

class IFloatingTipHost {
  public:
    virtual ~IFloatingTipHost() = default;
    // The canvas the tips are created under, or null.
    virtual engine::Object* MainCanvas() = 0;
    // Template id of one tip (it holds a LocalizedText).
    virtual std::string FloatingTipTemplate() const = 0;
    // Offset from the pointer in canvas units (multiplied by the canvas scale factor).
    virtual engine::Vector2 DeltaPosition() const = 0;
};

struct FloatingTipHost {
    static IFloatingTipHost* Get() { return host(); }
    static void Set(IFloatingTipHost* h) { host() = h; }

  private:
    static IFloatingTipHost*& host() {
        static IFloatingTipHost* h = nullptr;
        return h;
    }
};

}  // namespace Velmara3D::UI::Basic
