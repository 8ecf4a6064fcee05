// SPDX-License-Identifier: MIT
#pragma once
// The pages of the main menu's tabs: on a tab change the old page slides out
// towards the side away from the new tab and fades, the new one comes in
// from the other side after a short delay. Scene component beside the tab
// buttons' page group; main thread only.

#include "engine/tween/TweenHandle.h"
#include "src/ui/widgets/TabPageGroup.h"

namespace Velmara3D::UI::Menu {

class MenuMainTabPages : public Basic::TabPageGroup {
  public:
    int indexOfSettings = 0;  // not read
    float durationA = 0.2f;   // the old page's slide and fade, seconds
    float durationB = 0.25f;  // the new page's slide and fade, seconds
    float size = 120;         // slide length, canvas units
    float bDelay = 0.1f;      // seconds before the new page moves
    engine::TweenHandle t1, t2, t3, t4;

    void OnSetActivePage(int last, int now) override;
};

}  // namespace Velmara3D::UI::Menu
