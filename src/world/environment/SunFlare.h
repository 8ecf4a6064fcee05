// SPDX-License-Identifier: MIT
#pragma once
// The sun's lens flare in screen space: a warm glow where the sun stands on
// the screen and a row of faint discs on the line from it through the
// screen's centre, as a camera lens shows them. It sits on its own overlay
// canvas under the interface; the flare's discs hide while the sun is
// behind the camera or off the screen. FlareController switches its object.
//
// Main thread only; the sky must outlive it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/env/SkyTimeWeather.h"
#include "engine/math/Vector.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Image;
}

namespace Velmara3D::World::Environment {

// Screen position (pixels) of the flare piece at `along` on the line from
// the sun's screen point `sun` through the centre of a `width` x `height`
// screen (0 = the sun, 1 = the centre, 2 = mirrored through it).
engine::Vector2 FlarePiecePosition(engine::Vector2 sun, float along, int width, int height);

class SunFlare : public engine::Component {
  public:
    const engine::env::SkyTimeWeather* sky = nullptr;
    struct Piece {
        engine::ui::Image* image = nullptr;
        float along = 0;  // see FlarePiecePosition
    };
    std::vector<Piece> pieces;

    void LateUpdate() override;
};

// The flare's canvas object, under the interface's canvases, with its
// pieces; inactive until FlareController switches it on.
engine::Object* CreateSunFlare(const engine::env::SkyTimeWeather& sky);

}  // namespace Velmara3D::World::Environment
