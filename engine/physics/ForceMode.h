// SPDX-License-Identifier: MIT
#pragma once
// How Rigidbody::AddForce and its kin read their vector.

namespace engine::physics {

enum class ForceMode {
    Force = 0,           // newtons (N·m for torque), applied over the next step
    Acceleration = 1,    // m/s² (rad/s²), over the next step, whatever the mass
    Impulse = 2,         // N·s (N·m·s), at once
    VelocityChange = 3,  // m/s (rad/s), at once, whatever the mass
};

}  // namespace engine::physics
