// SPDX-License-Identifier: MIT
#pragma once
// Puts what the sky, time and weather model shows into a client's scene: the
// sky colour and sun light (on the sky's object), the sky's handle for the
// tool windows and their templates, the syncer that keeps the sky's object
// active, the site's lamps with their switch (under `site`, when there is
// one) and the weather: rain and snow, wet and snowy ground, clouds, fog and
// the sun's flare.

#include "engine/env/SkyTimeWeather.h"

namespace engine {
class Object;
}

namespace Velmara3D::World::Environment {

void BuildEnvironment(engine::Object& skyObject, engine::env::SkyTimeWeather& sky,
                      engine::Object* site);

}  // namespace Velmara3D::World::Environment
