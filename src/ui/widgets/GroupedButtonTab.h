// SPDX-License-Identifier: MIT
#pragma once
// Scene data of a group of image buttons with a current selection; no behaviour of its own.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Velmara3D::UI::Basic {

class GroupedButtonTab : public engine::Component {
  public:
    std::vector<engine::Ref<engine::ui::Image>> buttonImages;
    int currentSelection = 0;
};

}  // namespace Velmara3D::UI::Basic
