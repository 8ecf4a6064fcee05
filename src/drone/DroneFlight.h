// SPDX-License-Identifier: MIT
#pragma once
// Puts the flight parts on a drone object, in the order their fixed steps
// must run (advanced controller, flight controller, rotors, gusts), wired to
// each other and to one body:
//
//   drone (Rigidbody + BoxCollider, DroneSensor, DroneAdvancedController,
//          DroneController, RandomForce, Gimbal, DroneLights, BodySync)
//     Rotor0..Rotor3 (Rotor, at the arm ends; thrust along local +y)
//       Guard (SphereCollider trigger + MotorCrash)
//     GimbalHead (the gimbal's parts: mainPart, partZ, partY)
//
// The drone model (meshes, propellers, light renderers, the camera) is added
// by its builder afterwards and hooked into the parts' fields (Rotor::rotor,
// mainModel, rotatingModel; DroneLights' renderer lists; the advanced
// controller's droneCamera). Colliders added by the model would change the
// body's inertia and the tuning; the model adds none. The InputProxy is the
// caller's to add and to hand to `controller->inputProxy`.
//
// Main thread only.

#include <array>
#include <memory>

#include "engine/core/Object.h"
#include "src/drone/DroneBody.h"
#include "src/drone/DroneTuning.h"

namespace engine::physics {
class Rigidbody;
}
namespace engine::net {
class BodySync;
}

namespace Tolvik::VavodIdudazore {

class DroneController;
class DroneAdvancedController;
class DroneSensor;
class Rotor;
class MotorCrash;
class Gimbal;
class RandomForce;
class DroneLights;

struct DroneFlightParts {
    DroneController* controller = nullptr;
    DroneAdvancedController* advanced = nullptr;
    DroneSensor* sensor = nullptr;
    std::array<Rotor*, 4> rotors{};
    std::array<MotorCrash*, 4> crashes{};
    Gimbal* gimbal = nullptr;
    RandomForce* randomForce = nullptr;
    DroneLights* lights = nullptr;
    engine::physics::Rigidbody* rigidbody = nullptr;  // null when `body` was given
    engine::net::BodySync* bodySync = nullptr;        // whole rotations
    std::shared_ptr<DroneBody> body;
};

// Rotor i's position in the drone's frame (0 front-left, 1 front-right,
// 2 rear-left, 3 rear-right; nose at +z).
engine::Vector3 RotorOffset(const DroneTuning& t, int index);

// Adds the parts to `drone`. Without `body` the drone gets a Rigidbody and a
// BoxCollider of the tuning's mass and size and the parts fly it; with one
// (tests, benchmarks) no physics component is added.
DroneFlightParts AddDroneFlight(engine::Object& drone, const DroneTuning& tuning,
                                std::shared_ptr<DroneBody> body = nullptr);

// The parts found on a drone built by AddDroneFlight (null where missing).
DroneFlightParts FindDroneFlight(engine::Object& drone);

// Turns a copy of the drone that another peer owns into a replica: its body
// becomes kinematic (the transform sync moves it; it neither falls nor feels
// wind) and the controllers, gusts and sensor stop. The rotors, gimbal and
// lights keep showing what the owner shares. The flight controller does it
// by itself at Start on a networked copy it does not own (the server's
// included); calling it again does nothing more.
void MakeDroneReplica(engine::Object& drone);

}  // namespace Tolvik::VavodIdudazore
