// SPDX-License-Identifier: MIT
#pragma once
// The drone's look, built from simple shapes at the flight parts' scale (a
// quadcopter of 0.36 m between rotor centres). Main thread.

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace Velmara3D::Scenes {

// What the drone model is made of, for the parts that animate it.
struct DroneModel {
    std::vector<engine::render::MeshRenderer*> meshes;  // every renderer of the model
    // Per rotor (0 front-left, 1 front-right, 2 rear-left, 3 rear-right): the
    // hub that spins, the still blades and the blur disc shown while spinning.
    engine::Object* hub[4] = {};
    engine::Object* blades[4] = {};
    engine::Object* disc[4] = {};
    // The status lights of the four arm ends.
    engine::render::MeshRenderer* light[4] = {};
    // The camera head's housing (where the drone camera sits, looking along its +z).
    engine::Object* head = nullptr;
};

// Builds the drone's look on `drone` (its origin at the body's centre, nose
// toward +z): body, arms, motors, two-blade propellers, skids, the camera
// head and the four status lights. With `rotorParents` the propellers of
// rotor i go under rotorParents[i] (the flight part's object, at the arm
// end); without, under the drone at the arm ends. With `headParent` the
// camera head goes under it (the gimbal's turning part), else under the nose.
// The model adds no colliders: the flight body's box is the drone's shape.
DroneModel BuildDroneModel(engine::Object& drone, engine::Object* const* rotorParents = nullptr,
                           engine::Object* headParent = nullptr);

}  // namespace Velmara3D::Scenes
