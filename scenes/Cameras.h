// SPDX-License-Identifier: MIT
#pragma once
// The main scene's cameras and what follows them: the camera activation
// manager, the site camera (the primary camera: high above the south edge,
// looking at the centre, shown until a mode brings its own), the interface's
// view of the world (UiCamera) through whichever camera is current, and the
// sky, time and weather model's cameras: its main camera is the site camera at
// first and the engine's main camera after every mode change, and every
// mode's cameras are registered with it (and taken off again when they go).
// Client roles only.

#include "engine/core/Runtime.h"
#include "engine/env/SkyTimeWeather.h"
#include "engine/math/Vector.h"

namespace Velmara3D::Scenes {

inline constexpr engine::Vector3 kSiteCameraPosition{0, 170, -230};

// `sky` is the scene's model (SkyTimeWeatherManager's; null: none). The
// hooks find the live model and managers when they are called.
void BuildCameras(engine::Runtime& rt, engine::env::SkyTimeWeather* sky);

}  // namespace Velmara3D::Scenes
