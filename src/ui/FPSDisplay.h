// SPDX-License-Identifier: MIT
#pragma once
// The frame-rate readout.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Velmara3D::UI {

// Every `refreshRate` real seconds shows the rate of the refreshing frame (1 / its real frame
// time) with one decimal place; not an average. Frames of zero length are not shown.
// Main thread only.
class FPSDisplay : public engine::Component {
public:
    engine::Ref<engine::ui::Text> display;  // taken from this object when unset
    float refreshRate = 0.5f;               // seconds between refreshes
    float t = 0;                            // seconds since the last refresh

    void Start() override;
    void Update() override;
};

}  // namespace Velmara3D::UI
