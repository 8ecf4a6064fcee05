// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

namespace Velmara3D::UI {

// Marks a scroll view whose edges fade (a look set with the scene); it has no behaviour of its
// own.
class FadeScrollview : public engine::Component {
public:
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
};

}  // namespace Velmara3D::UI
