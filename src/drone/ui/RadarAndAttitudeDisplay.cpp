// SPDX-License-Identifier: MIT
#include "src/drone/ui/RadarAndAttitudeDisplay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/RectTransform.h"
#include "src/drone/DroneController.h"
#include "src/drone/Utility.h"
#include "src/drone/ui/DroneAppUI.h"

namespace Tolvik::VavodIdudazore {
namespace {

// Places horizon, compass letters and home marker from the drone's local Euler angles. Start takes
// drone and controller from the UI manager if it has them; otherwise the references already set
// stay in use. Update needs the drone for everything, but the controller only for the home marker.
constexpr float kDegreesPerRadian = 180 / std::numbers::pi_v<float>;

void Put(engine::Object* o, engine::Vector2 at) {
    if (auto* rect = engine::ui::GetRectTransform(o)) rect->SetAnchoredPosition(at);
}
void Turn(engine::Object* o, float degrees) {
    if (o) o->transform().SetLocalEulerAngles({0, 0, degrees});
}

}  // namespace

void RadarAndAttitudeDisplay::Start() {
    if (DroneAppUI* ui = uiManager.get())
        if (DroneController* controller = ui->drone.get()) {
            droneController = controller;
            drone = &controller->object();
        }
}

void RadarAndAttitudeDisplay::Update() {
    engine::Object* body = drone.get();
    if (!body) return;
    const engine::Vector3 e = body->transform().localEulerAngles();
    engine::Object* horizon = attitudeIndicator.get();
    Put(horizon, {0, Utility::Inferiorize(e.x) * attitudeIndicatorSensitivity});
    Turn(horizon, Utility::Inferiorize(e.z));

    const float a = Utility::Inferiorize(e.y + 180) / kDegreesPerRadian;
    Turn(northIndicatorRotateCenter.get(), a * kDegreesPerRadian);
    const float r = directionIndicatorRadius;
    Put(westIndicator.get(), {std::cos(a) * r, std::sin(a) * r});
    // West sits at angle `a`, south a quarter turn and east a half turn further. At 180 degrees
    // west is left, south at the bottom and east right.
    const float south = a + std::numbers::pi_v<float> / 2, east = a + std::numbers::pi_v<float>;
    Put(southIndicator.get(), {std::cos(south) * r, std::sin(south) * r});
    Put(eastIndicator.get(), {std::cos(east) * r, std::sin(east) * r});

    DroneController* controller = droneController.get();
    if (!controller) return;
    const engine::Vector3 at = body->transform().position();
    const float dx = at.x - controller->home.x, dz = at.z - controller->home.z;
    const float b = std::atan2(dz, dx);
    // With the default radii a home 10 m away lands 60 pixels out, and one 30 m away would give
    // 180 and is cut to 120. A real radius of 0 or less puts the marker on the rim.
    float radius = homeIndicatorMaxRealRadius > 0
                       ? std::sqrt(dx * dx + dz * dz) / homeIndicatorMaxRealRadius * homeIndicatorMaxVirtualRadius
                       : homeIndicatorMaxVirtualRadius;
    radius = std::min(radius, homeIndicatorMaxVirtualRadius);
    // At heading 0 with home 10 m away along +z, `b` is -90 degrees and `c` is 90, so the marker
    // lies straight up.
    const float c = -e.y / kDegreesPerRadian - b;
    Put(homeIndicator.get(), {-std::cos(c) * radius, std::sin(c) * radius});
}

}  // namespace Tolvik::VavodIdudazore
