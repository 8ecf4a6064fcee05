// SPDX-License-Identifier: MIT
#pragma once
// Places the children in one row (horizontal) or column (vertical), in
// hierarchy order, `spacing` pixels apart inside the padding. With
// `childControlWidth`/`Height` the group sets the children's sizes from their
// layout sizes (min, then preferred, then shares of the surplus by flexible
// size); otherwise they keep their sizes and are only moved. With
// `childForceExpandWidth`/`Height` every child counts as flexible (at least 1)
// and so shares the surplus. On the cross axis each child fills the inner
// space up to its preferred size (or all of it when flexible) and is aligned
// by `childAlignment`.

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

  protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

  private:
    void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand,
                       float& min, float& preferred, float& flexible) const;
};

}  // namespace engine::ui
