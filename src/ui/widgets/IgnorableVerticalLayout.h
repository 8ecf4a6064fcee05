// SPDX-License-Identifier: MIT
#pragma once
// A vertical layout group under its own name (pages find it by type); it places its children
// exactly as engine::ui::VerticalLayoutGroup does, both axes computed as a column.

#include "engine/ui/VerticalLayoutGroup.h"

namespace Velmara3D::UI::Basic {

class IgnorableVerticalLayout : public engine::ui::VerticalLayoutGroup {};

}  // namespace Velmara3D::UI::Basic
