// SPDX-License-Identifier: MIT
#include "src/drone/input/YokeInput.h"

#include "src/drone/DroneAdvancedController.h"
#include "src/drone/DroneController.h"

namespace Tolvik::VavodIdudazore {
namespace {

using SpeedMode = DroneAdvancedController::SpeedMode;

// Passes the on-screen sticks and slider to the flight controllers each frame, and steps through a
// table of flight modes on request. A reference that is not set is skipped, and the fields it
// would have fed keep their values.
struct ModeRow {
    const char* label;
    SpeedMode speed;
    DronePositingMode positioning;
};
// The row order is the cycling order and mode is the index, so a new row also needs the modulus in
// SwapMode changed.
constexpr ModeRow kModes[4] = {{"N", SpeedMode::Normal, DronePositingMode::Gps},
                               {"S", SpeedMode::Sport, DronePositingMode::Gps},
                               {"C", SpeedMode::Cine, DronePositingMode::Gps},
                               {"At", SpeedMode::Normal, DronePositingMode::Attitude}};

}  // namespace

void YokeInput::SwapMode() {
    // Adding 4 before the second modulo keeps a negative mode in range: -1 gives 0, and 3 wraps to
    // 0.
    mode = ((mode % 4) + 4 + 1) % 4;
    const ModeRow& row = kModes[mode];
    if (auto* label = modeLabel.get()) label->SetText(row.label);
    if (auto* advanced = advancedController.get()) advanced->speedMode = row.speed;
    if (auto* controller = drone.get()) controller->dronePositingMode = row.positioning;
}

void YokeInput::Update() {
    if (DroneController* controller = drone.get()) {
        if (SimuYoke* left = yokeL.get()) {
            controller->rudder = left->valueX;
            controller->throttle = left->valueY;
        }
        if (SimuYoke* right = yokeR.get()) {
            controller->verticalAxis = right->valueY;
            controller->horizontalAxis = right->valueX;
        }
    }
    if (auto* advanced = advancedController.get())
        if (SliderYoke* s = slider.get()) advanced->gimbalCurrentRotatingSpeed = s->value;
}

}  // namespace Tolvik::VavodIdudazore
