// SPDX-License-Identifier: MIT
#pragma once
// A point of interest of the site that shows on the minimap: placed in the
// world at its focal point, it keeps a marker in the scene's registry from
// its start and provides itself (a ScenerySpot*) as the marker's data every
// frame. It gives the marker back when it is destroyed, so that the map
// never holds a spot that is gone. Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/world/focal/FocalPoint.h"

namespace Velmara3D::World {

class ScenerySpot : public engine::Component {
  public:
    engine::Ref<Functions::Inspection::FocalPoint> focalPoint;  // its name is the marker's label
    std::string scenerySpotTemplate;                              // template id of the marker
    int spotType = 0;                                             // index into the marker's pictures
    float minimumZoomLevel = 2;                                   // shown above this zoom level
    int _mapInstanceId = -1;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Velmara3D::World
