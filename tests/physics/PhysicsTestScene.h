// SPDX-License-Identifier: MIT
#pragma once
// A runtime with a physics world for its default scene, and small builders
// for objects with colliders.

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physics::test {

struct PhysicsTestScene {
    Runtime rt;
    PhysicsWorld& world = CreatePhysicsWorld(rt, *rt.activeScene());

    BoxCollider* Box(const char* name, Vector3 position, Vector3 size, int layer = kDefaultLayer) {
        Object* o = rt.CreateObject(name);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        auto* b = o->AddComponent<BoxCollider>();
        b->SetSize(size);
        b->SetStatic(true);
        return b;
    }
    SphereCollider* Sphere(const char* name, Vector3 position, float radius) {
        Object* o = rt.CreateObject(name);
        o->transform().SetPosition(position);
        auto* s = o->AddComponent<SphereCollider>();
        s->SetRadius(radius);
        return s;
    }
    // The ground: a 100 m square slab whose top is at y = 0.
    BoxCollider* Ground() { return Box("Ground", {0, -0.5f, 0}, {100, 1, 100}); }
};

}  // namespace engine::physics::test
