// SPDX-License-Identifier: MIT
#pragma once
// The minimap marker of a walking person: it places itself at the person's
// position and turns with the heading. Main thread only.

#include "src/world/minimap/MiniMapElement.h"

namespace Velmara3D::Modes::PersonViewMode {

class PlayerSignMiniMapElement : public World::MiniMapElement {
  public:
    // `data` is a PlayerSignMiniMapElementData; anything else, no data, or a
    // dedicated-server platform changes nothing.
    void OnSetStatus(const std::any& data) override;
};

}  // namespace Velmara3D::Modes::PersonViewMode
