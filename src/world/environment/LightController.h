// SPDX-License-Identifier: MIT
#pragma once
// The site's lamps and the switch that lights them while the sun is low.
//
// A `Lamp` glows while its component is enabled: its head's emissive colour
// is switched on, and the pool of light under it shows. `LightController`
// re-checks every `checkInterval` seconds of game time (and once whenever it
// is enabled) and enables every lamp of `lights` exactly when the sky's solar
// time is at most `solarTime`.

#include <vector>

#include "engine/core/Component.h"
#include "engine/env/SkyTimeWeather.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Object;
}
namespace engine::render {
class MeshRenderer;
}

namespace Velmara3D::World::Environment {

class Lamp : public engine::Component {
  public:
    engine::render::MeshRenderer* head = nullptr;
    engine::Object* lightPool = nullptr;  // shown only while lit; may be none
    engine::Color glow{1, 0.82f, 0.5f, 1};

    bool lit() const { return enabled(); }
    void OnEnable() override;
    void OnDisable() override;
};

class LightController : public engine::Component {
  public:
    std::vector<Lamp*> lights;
    float solarTime = 0.45f;
    float checkInterval = 0.5f;
    const engine::env::SkyTimeWeather* sky = nullptr;

    void OnEnable() override;
    void Update() override;
    void UpdateAllLights();

  private:
    double nextCheckTime_ = 0;
};

// Street lamps along the avenue and around the plaza, under `parent`, with
// the controller that lights them on `parent`'s object. Returns the controller.
LightController* CreateSiteLamps(engine::Object& parent, const engine::env::SkyTimeWeather& sky);

}  // namespace Velmara3D::World::Environment
