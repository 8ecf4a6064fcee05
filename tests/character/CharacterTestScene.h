// SPDX-License-Identifier: MIT
#pragma once
// A runtime with a physics world and flat ground (top at y = 0), a builder
// for static obstacles, and one character walking on it.

#include <memory>

#include "engine/character/CameraController.h"
#include "engine/character/CharacterLocomotion.h"
#include "engine/character/CreateCharacter.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine::character::test {

inline constexpr double kFrame = 1.0 / 60;

struct CharacterTestScene {
    Runtime rt;
    physics::PhysicsWorld& world = physics::CreatePhysicsWorld(rt, *rt.activeScene());

    CharacterTestScene() { Box("Ground", {0, -0.5f, 0}, {200, 1, 200}); }

    Object* Box(const char* name, Vector3 center, Vector3 size, Vector3 euler = {}) {
        Object* o = rt.CreateObject(name);
        o->transform().SetPositionAndRotation(center, Quaternion::Euler(euler));
        auto* b = o->AddComponent<physics::BoxCollider>();
        b->SetSize(size);
        b->SetStatic(true);
        return o;
    }
    // A ramp 4 m wide rising at `degrees` from z = z0 up to `height`, then a
    // flat top 10 m long; both surfaces are triangles.
    Object* Ramp(float degrees, float z0, float height) {
        const float run = height / std::tan(degrees * 3.14159265f / 180);
        auto mesh = std::make_shared<physics::CollisionMesh>();
        const float z1 = z0 + run, z2 = z1 + 10;
        mesh->positions = {{-2, 0, z0}, {2, 0, z0}, {2, height, z1}, {-2, height, z1},
                           {2, height, z2}, {-2, height, z2}};
        mesh->indices = {0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5};
        Object* o = rt.CreateObject("Ramp");
        auto* m = o->AddComponent<physics::MeshCollider>();
        m->SetMesh(mesh);
        m->SetStatic(true);
        return o;
    }

    CharacterLocomotion* Character(Vector3 position, float yaw = 0, bool withCamera = false) {
        CharacterOptions o;
        o.position = position;
        o.yawDegrees = yaw;
        o.withCamera = withCamera;
        return CreateCharacter(nullptr, o)->GetComponent<CharacterLocomotion>();
    }

    // Holds the stick at `input` for `seconds`.
    void Walk(CharacterLocomotion& c, Vector2 input, double seconds) {
        double t = 0;
        while (t < seconds - 1e-9) {
            c.rawInputVector = input;
            rt.Step(kFrame);
            t += kFrame;
        }
        c.rawInputVector = {};
    }
};

}  // namespace engine::character::test
