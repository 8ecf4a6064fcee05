// SPDX-License-Identifier: MIT
#pragma once
// The clouds over the site: puffy clusters high above the roofs that drift
// along `direction` by the sky's cloud travel speed every frame
// (kCloudMetresPerSpeedUnit metres per unit; the speed already holds the
// frame time, so a clock that stands stops them), wrapping around a square
// of `span` metres centred on the site. How many show and how grey they are
// follows how overcast the weather is (none in a clear sky). Main thread only; the sky must
// outlive it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/env/SkyTimeWeather.h"
#include "engine/math/Vector.h"

namespace engine {
class Object;
}

namespace Velmara3D::World::Environment {

// Metres a cloud travels per unit of the sky's cloud travel speed: at the
// real-time clock (a 1440-minute day) clouds drift this many metres a second.
inline constexpr float kCloudMetresPerSpeedUnit = 6;

// `position` moved by `delta` and brought back into the square of `span`
// metres around the origin (x and z; y is kept).
engine::Vector3 WrapCloud(engine::Vector3 position, engine::Vector3 delta, float span);

class CloudLayer : public engine::Component {
  public:
    const engine::env::SkyTimeWeather* sky = nullptr;
    engine::Vector3 direction{0.8f, 0, 0.6f};  // unit, horizontal
    float span = 1200;                         // metres
    std::vector<engine::Object*> clouds;       // children of this object

    void LateUpdate() override;
};

// The cloud layer under `parent` (or at the root): its object "Clouds" with
// the cloud clusters as children.
CloudLayer* CreateCloudLayer(engine::Object* parent, const engine::env::SkyTimeWeather& sky);

}  // namespace Velmara3D::World::Environment
