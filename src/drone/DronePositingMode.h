// SPDX-License-Identifier: MIT
#pragma once
// How much of the flight cascade runs: `Gps` (sticks command horizontal
// speed, centred sticks hold the position), `Attitude` (sticks command tilt)
// and `GpsP` (sticks move a target point the drone follows).

namespace Tolvik::VavodIdudazore {

enum class DronePositingMode { Gps = 0, Attitude = 1, GpsP = 2 };

}  // namespace Tolvik::VavodIdudazore
