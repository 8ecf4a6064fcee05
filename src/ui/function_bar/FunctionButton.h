// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "src/ui/function_bar/FunctionGroup.h"
#include "src/ui/function_bar/FunctionUnit.h"

namespace Velmara3D::UI {

// On each bar button: the unit it opens and the group it belongs to.
class FunctionButton : public engine::Component {
public:
    std::shared_ptr<FunctionUnit> relatedFunctionUnit;
    std::shared_ptr<FunctionGroup> relatedFunctionGroup;
};

}  // namespace Velmara3D::UI
