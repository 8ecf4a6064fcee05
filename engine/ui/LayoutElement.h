// SPDX-License-Identifier: MIT
#pragma once
// Overrides the layout sizes of its object (a negative value keeps the
// others' opinion) or takes the object out of its parent's layout.

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
  public:
    bool ignore = false;
    float minW = -1, minH = -1;
    float preferredW = -1, preferredH = -1;
    float flexibleW = -1, flexibleH = -1;
    int priority = 1;

    bool ignoreLayout() const override { return ignore; }
    float minWidth() const override { return minW; }
    float preferredWidth() const override { return preferredW; }
    float flexibleWidth() const override { return flexibleW; }
    float minHeight() const override { return minH; }
    float preferredHeight() const override { return preferredH; }
    float flexibleHeight() const override { return flexibleH; }
    int layoutPriority() const override { return priority; }
};

}  // namespace engine::ui
