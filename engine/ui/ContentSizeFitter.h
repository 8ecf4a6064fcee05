// SPDX-License-Identifier: MIT
#pragma once
// Sizes its own rectangle to its layout size (the min or the preferred size
// its layout elements report: a text, a layout group) on each axis where a
// fit is chosen, at every layout rebuild. It marks its layout for rebuild
// when enabled and when a fit changes through SetHorizontalFit/SetVerticalFit.

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component, public ILayoutSelfController {
  public:
    FitMode horizontalFit() const { return horizontal_; }
    FitMode verticalFit() const { return vertical_; }
    void SetHorizontalFit(FitMode m);
    void SetVerticalFit(FitMode m);
    void SetDirty();

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void OnEnable() override { SetDirty(); }

  private:
    void Fit(int axis);
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace engine::ui
