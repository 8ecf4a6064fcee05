// SPDX-License-Identifier: MIT
#pragma once
// Free labels on a scene object that other code searches by (for example info1 = "Zedev Input"
// marks the character's input adapter).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Velmara3D::Utility {

class ObjectInfo : public engine::Component {
public:
    std::string info1;
    std::string info2;
    std::string info3;
    // Any engine object or component; reads as none once it is destroyed.
    engine::Ref<engine::Handleable> Info4;
};

}  // namespace Velmara3D::Utility
