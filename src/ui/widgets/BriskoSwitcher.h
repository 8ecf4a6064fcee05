// SPDX-License-Identifier: MIT
#pragma once
// The widget kit's on/off switch: the program's switch with its knob at
// `handlerPositionLeft` when off and at minus that when on, always animated
// over `smoothTime` seconds of real time. A change of `isOn` is reported once,
// on the next frame; a switch that starts on reports true on its first frame.
// Main thread only.

#include "src/ui/widgets/Switcher.h"

namespace Brisko::BriskoUI {

class BriskoSwitcher : public Velmara3D::UI::Basic::Switcher {
public:
    void Start() override {
        handlerPositionRight = -handlerPositionLeft;
        enableTweenAnimation = true;
        Switcher::Start();
    }
};

}  // namespace Brisko::BriskoUI
