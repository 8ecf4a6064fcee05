// SPDX-License-Identifier: MIT
#pragma once
// Marks a rig point of a person's body model (a hand, the head) by name, so
// that props can be attached under it. Main thread only.

#include <string>

#include "engine/core/Component.h"

namespace Velmara3D::Modes::PersonViewMode {

class PersonRigIdentifier : public engine::Component {
  public:
    std::string rigName;
};

}  // namespace Velmara3D::Modes::PersonViewMode
