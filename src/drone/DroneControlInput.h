// SPDX-License-Identifier: MIT
#pragma once
// The four stick values one control stage hands the next: throttle and
// rudder pass through the cascade unchanged, pitch and roll are rewritten by
// each stage. Values are about -1 to 1 (only the velocity stage clamps).

namespace Tolvik::VavodIdudazore {

struct DroneControlInput {
    DroneControlInput() = default;
    DroneControlInput(float throttle, float rudder, float pitch, float roll)
        : Throttle(throttle), Rudder(rudder), Pitch(pitch), Roll(roll) {}
    float Throttle = 0;
    float Rudder = 0;
    float Pitch = 0;
    float Roll = 0;
};

}  // namespace Tolvik::VavodIdudazore
