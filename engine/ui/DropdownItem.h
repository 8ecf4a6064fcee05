// SPDX-License-Identifier: MIT
#pragma once
// One row of an open dropdown list: its label, picture and check toggle. The
// item template's builder adds it to the item's root and fills the handles.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

class DropdownItem : public Component {
  public:
    Ref<Text> text;
    Ref<Image> image;
    Ref<Toggle> toggle;
};

}  // namespace engine::ui
